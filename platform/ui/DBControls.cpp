/*
 * Binds a check box, a radio group, a picture label, a text label and a record navigator to a
 * field or dataset. Each is given a FieldLink with a callback: showField for the field controls,
 * showState for the navigator. The controls that accept input write through the link only after
 * calling link_->edit(). They do nothing while the field is missing or read-only, or while the
 * window has marked them read-only.
 */
#include "platform/ui/DBControls.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <stdexcept>

#include "platform/ui/Handlers.h"
#include "platform/ui/PictureFile.h"

// --- DBCheckBox ---------------------------------------------------------------------------------

DBCheckBox::DBCheckBox(QWidget* parent)
    : QCheckBox(parent),
      FieldBinding(new FieldLink(this, [this] { showField(); })),
      behaviour_(new InputBehaviour(this, this, KeyMoves::None)) {
    // Focus colours are turned off for this control.
    behaviour_->setFocusColours(false);
    // Shows the field's state at once; with no field yet bound, the box starts unchecked.
    showField();
}

// Only an exact text match with valueChecked_ checks the box. For example, with the default "SIM",
// a NULL, "sim" or "NAO" all show unchecked.
void DBCheckBox::showField() {
    const Field* linked = field();
    setChecked(linked && !linked->IsNull() && linked->AsString() == valueChecked_);
}

// Replaces Qt's own toggle, so a click on a read-only or unbound box leaves both the box and the
// field unchanged.
void DBCheckBox::nextCheckState() {
    Field* linked = field();
    if (!linked || linked->ReadOnly() || readOnlyByWindow_)
        return;
    // The new state is the opposite of the shown one. link_->edit() runs before the write so that
    // the dataset is in edit state when the field changes.
    runHandler([&] {
        const bool checked = !isChecked();
        link_->edit();
        linked->setAsString(checked ? valueChecked_ : valueUnchecked_);
        setChecked(checked);
    });
}

// --- DBRadioGroup -------------------------------------------------------------------------------

DBRadioGroup::DBRadioGroup(QWidget* parent)
    : QGroupBox(parent),
      FieldBinding(new FieldLink(this, [this] { showField(); })),
      behaviour_(new InputBehaviour(this, this, KeyMoves::None)),
      buttons_(new QButtonGroup(this)),
      grid_(new QGridLayout(this)) {
    // Focus colours are turned off here too.
    behaviour_->setFocusColours(false);
    buttons_->setExclusive(true);
    // Button ids are item positions, so the clicked id indexes items_ directly.
    connect(buttons_, &QButtonGroup::idClicked, this,
            [this](int index) { runHandler([&] { choose(index); }); });
}

// Old buttons are deleted before new ones are made, so ids stay equal to positions in items_.
// showField then selects the new item that matches the field, or none.
void DBRadioGroup::setItems(const QStringList& items) {
    items_ = items;
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        buttons_->addButton(button, i);
    }
    layOut();
    showField();
}

// The minimum of 1 keeps layOut from dividing by zero.
void DBRadioGroup::setColumns(int columns) {
    columns_ = qMax(1, columns);
    layOut();
}

// Fills the grid column by column: rows = ceil(n / columns_). For example, 5 items in 2 columns
// give rows = 3, so item 3 goes to row 0, column 1, and item 4 to row 1, column 1.
void DBRadioGroup::layOut() {
    const QList<QAbstractButton*> buttons = buttons_->buttons();
    const int rows = (int(buttons.size()) + columns_ - 1) / columns_;
    for (QAbstractButton* button : buttons) {
        const int index = buttons_->id(button);
        grid_->addWidget(button, rows ? index % rows : 0, rows ? index / rows : 0);
    }
}

int DBRadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void DBRadioGroup::setItemIndex(int index) {
    QAbstractButton* target = buttons_->button(index);
    if (target) {
        target->setChecked(true);
        return;
    }
    // No item: an exclusive group cannot uncheck its last button by itself.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
    buttons_->setExclusive(true);
}

// Ids always equal positions in items_, so a checked id is always a valid index.
QString DBRadioGroup::Value() const {
    const int index = ItemIndex();
    return index >= 0 ? items_.at(index) : QString();
}

void DBRadioGroup::showField() {
    const Field* linked = field();
    // indexOf gives -1 for a value that is no item, and setItemIndex then clears every button.
    setItemIndex(linked && !linked->IsNull() ? int(items_.indexOf(linked->AsString())) : -1);
}

// An out-of-range index does nothing and emits nothing. For a read-only field, showField puts the
// display back to the stored value, but clicked() is still emitted.
void DBRadioGroup::choose(int index) {
    Field* linked = field();
    if (index < 0 || index >= items_.size())
        return;
    if (linked && !linked->ReadOnly() && !readOnlyByWindow_) {
        link_->edit();
        linked->setAsString(items_.at(index));
    }
    showField();
    // With no field, showField would clear the choice, so it is shown again here.
    if (!linked)
        setItemIndex(index);
    emit clicked();
}

// --- DBImage ------------------------------------------------------------------------------------

DBImage::DBImage(QWidget* parent)
    : QLabel(parent), FieldBinding(new FieldLink(this, [this] { showField(); })) {
    // Scaled contents stretch the picture over the whole label.
    setScaledContents(true);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(16, 16);
}

void DBImage::showField() {
    const Field* linked = field();
    // Bytes that are empty or no picture give a null image and an empty pixmap.
    picture_ = linked ? QImage::fromData(linked->AsBlob()) : QImage();
    setPixmap(QPixmap::fromImage(picture_));
}

// The file is read before the dataset enters edit state, so a read that raises leaves the record
// untouched.
void DBImage::loadFromFile(const QString& fileName) {
    const QByteArray bytes = readPictureFile(fileName);
    Field* linked = field();
    if (!linked)
        return;
    link_->edit();
    linked->setAsBlob(bytes);
    showField();
}

void DBImage::clearPicture() {
    if (Field* linked = field()) {
        link_->edit();
        linked->Clear();
    }
    // Runs even with no field, so the shown picture is always cleared.
    showField();
}

// --- DBText -------------------------------------------------------------------------------------

DBText::DBText(QWidget* parent)
    : QLabel(parent), FieldBinding(new FieldLink(this, [this] { showField(); })) {}

void DBText::showField() {
    const Field* linked = field();
    setText(linked ? linked->DisplayText() : QString());
}

// --- DBNavigator --------------------------------------------------------------------------------

DBNavigator::DBNavigator(QWidget* parent)
    : QWidget(parent), link_(new FieldLink(this, [this] { showState(); })) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The names, hints and texts arrays follow the order of the Button enum, which the Button(i)
    // cast below relies on.
    const char* names[] = {"First", "Prior", "Next", "Last"};
    const char* hints[] = {"Primeiro", "Anterior", "Próximo", "Último"};
    const char* texts[] = {"|◀", "◀", "▶", "▶|"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(names[i]));
        button->setToolTip(QString::fromUtf8(hints[i]));
        button->setText(QString::fromUtf8(texts[i]));
        // Clicking the navigator does not take the keyboard focus from the control being edited.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumSize(24, 22);
        layout->addWidget(button);
        buttons_[i] = button;
        const Button which = Button(i);
        connect(button, &QToolButton::clicked, this,
                [this, which] { runHandler([&] { move(which); }); });
    }
    showState();
}

QToolButton* DBNavigator::button(Button which) const {
    return buttons_[which];
}

void DBNavigator::click(Button which) {
    // QAbstractButton::click emits clicked, so the move goes through the same runHandler path as a
    // mouse click.
    if (isEnabled() && buttons_[which]->isEnabled())
        buttons_[which]->click();
}

void DBNavigator::move(Button which) {
    ClientDataset* data = link_->dataset();
    // On a missing or inactive dataset nothing moves and clicked is not emitted.
    if (!data || !data->Active())
        return;
    switch (which) {
        case First:
            data->First();
            break;
        case Prior:
            data->Prior();
            break;
        case Next:
            data->Next();
            break;
        case Last:
            data->Last();
            break;
    }
    emit clicked(which);
}

// RecNo is 1-based and 0 means no record. For example, with 10 records, record 1 disables First
// and Prior only, record 10 disables Next and Last only, and an empty dataset disables all four
// buttons.
void DBNavigator::showState() {
    const ClientDataset* data = link_->dataset();
    const bool active = data && data->Active();
    const int recNo = active ? data->RecNo() : 0;
    const int count = active ? data->RecordCount() : 0;
    buttons_[First]->setEnabled(recNo > 1);
    buttons_[Prior]->setEnabled(recNo > 1);
    buttons_[Next]->setEnabled(recNo > 0 && recNo < count);
    buttons_[Last]->setEnabled(recNo > 0 && recNo < count);
}
