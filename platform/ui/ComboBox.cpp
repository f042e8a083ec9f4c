/*
 * Implements the drop-down boxes. ComboBox keeps its shown text across style and item changes, and
 * it forces typed text into its character case. DBComboBox keeps a field and its box in step.
 * Showing the field resets the typed flag and the read-only state. A choice from the list is
 * written at once, while typed text is written only when commit is called. DBLookupComboBox maps
 * between the key in its field and a row of the list model, in both directions.
 */
#include "platform/ui/ComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/DatasetColumnModel.h"
#include "platform/ui/Handlers.h"

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent), behaviour_(new InputBehaviour(this, this, KeyMoves::DropDown)) {
    setStyle(ComboStyle::DropDown);
}

void ComboBox::setStyle(ComboStyle style) {
    style_ = style;
    // Switching editability creates or drops the line edit, so the text is saved first and shown
    // again at the end.
    const QString text = currentText();
    setEditable(style == ComboStyle::DropDown);
    setInsertPolicy(QComboBox::NoInsert);
    if (QLineEdit* line = lineEdit()) {
        line->setValidator(makeOneLineValidator(line));
        // This drops the line edit's earlier connections to this box, so calling setStyle again
        // does not connect the typing handler twice.
        line->disconnect(this);
        connect(line, &QLineEdit::textEdited, this, [this](const QString& typed) {
            applyCharCase(typed);
            textTyped();
        });
    }
    setText(text);
}

void ComboBox::setItems(const QStringList& items) {
    const QString text = currentText();
    // clear() empties the shown text too, which is why the text is saved and then restored.
    clear();
    addItems(items);
    setText(text);
}

void ComboBox::setText(const QString& text) {
    // The match is exact and case-sensitive. With no match the index is -1, so a DropDownList
    // shows nothing.
    const int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
    if (index < 0 && isEditable())
        setEditText(text);
}

void ComboBox::applyCharCase(const QString& typed) {
    if (charCase_ == CharCase::Normal || !lineEdit())
        return;
    const QString converted = charCase_ == CharCase::Upper ? typed.toUpper() : typed.toLower();
    if (converted == typed)
        return;
    // setText moves the cursor to the end and clears the modified flag, so both are put back, and
    // the person keeps typing where they were.
    const int cursor = lineEdit()->cursorPosition();
    lineEdit()->setText(converted);
    lineEdit()->setCursorPosition(cursor);
    lineEdit()->setModified(true);
}

DBComboBox::DBComboBox(QWidget* parent)
    : ComboBox(parent), FieldBinding(new FieldLink(this, [this] { showField(); })) {
    behaviour().commit = [this] { commit(); };
    connect(this, &QComboBox::activated, this,
            [this](int index) { runHandler([&] { writeText(itemText(index)); }); });
    showField();
}

void DBComboBox::textTyped() {
    typed_ = true;
    link_->edit();
}

void DBComboBox::keyPressEvent(QKeyEvent* event) {
    // The dataset goes into editing before the key changes the text, but only for keys that edit
    // and only when the box is not read-only.
    if (isEditable() && !property("vx_readOnly").toBool() && isEditingKey(*event))
        link_->edit();
    ComboBox::keyPressEvent(event);
}

void DBComboBox::setReadOnly(bool readOnly) {
    readOnlyByWindow_ = readOnly;
    showField();
}

void DBComboBox::showField() {
    const Field* linked = field();
    // The read-only state is kept in a property because a DropDownList has no line edit to hold
    // it; keyPressEvent and writeText read it there.
    const bool readOnly = readOnlyByWindow_ || !link_->canModify();
    if (lineEdit())
        lineEdit()->setReadOnly(readOnly);
    setProperty("vx_readOnly", readOnly);
    setText(linked ? linked->AsString() : QString());
    if (lineEdit())
        lineEdit()->setModified(false);
    // Showing the field discards any pending typing, so a later commit writes nothing.
    typed_ = false;
}

void DBComboBox::writeText(const QString& text) {
    Field* linked = field();
    if (!linked || property("vx_readOnly").toBool()) {
        // With no field, or while read-only, the field's value is shown again, which undoes the
        // choice on screen.
        showField();
        return;
    }
    link_->edit();
    linked->setAsString(text);
    typed_ = false;
}

void DBComboBox::commit() {
    // Without typing, a focus change writes nothing, so an unchanged field is not overwritten with
    // the same text.
    if (typed_)
        writeText(currentText());
}

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent),
      FieldBinding(new FieldLink(this, [this] { showKey(); })),
      behaviour_(new InputBehaviour(this, this, KeyMoves::DropDown)),
      model_(new DatasetColumnModel(this)) {
    setModel(model_);
    // A new list (the list dataset's rows changed) shows the key again, after
    // the box's own handling of the new list, which on newer Qt chooses its
    // first row. That handling is connected again when the box first builds
    // its drop-down view: the view is built first, so that the key's
    // connection comes after it for good.
    view();
    connect(model_, &QAbstractItemModel::modelReset, this, &DBLookupComboBox::showKey);
    connect(this, &QComboBox::activated, this,
            [this](int row) { runHandler([&] { choose(row); }); });
}

void DBLookupComboBox::setListSource(DataSource* source) {
    listSource_ = source;
    model_->setList(source, listField_);
}

void DBLookupComboBox::setKeyField(const QString& name) {
    keyField_ = name;
    showKey();
}

void DBLookupComboBox::setListField(const QString& name) {
    listField_ = name;
    model_->setList(listSource_, name);
}

void DBLookupComboBox::setReadOnly(bool readOnly) {
    readOnlyByWindow_ = readOnly;
    showKey();
}

int DBLookupComboBox::rowOfKey(const QVariant& key) const {
    ClientDataset* list = model_->dataset();
    // A null key, no list dataset or a list without the key field all give -1, and then no row is
    // shown.
    if (key.isNull() || !list || !list->FindField(keyField_))
        return -1;
    return list->visibleRowOf(keyField_, key);
}

void DBLookupComboBox::showKey() {
    // An unbound box keeps the key from setKeyValue, so a new list finds that key's row again.
    if (const Field* linked = field())
        keyValue_ = linked->Value();
    setCurrentIndex(rowOfKey(keyValue_));
}

void DBLookupComboBox::setKeyValue(const QVariant& key) {
    keyValue_ = key;
    setCurrentIndex(rowOfKey(key));
}

void DBLookupComboBox::choose(int row) {
    // Only the window's read-only setting stops a choice here. A read-only field is skipped below,
    // but the list cursor and the shown row still move.
    if (row < 0 || row >= count() || readOnlyByWindow_)
        return;
    const QVariant key = model_->valueAt(row, keyField_);
    if (ClientDataset* list = model_->dataset())
        list->Locate(keyField_, key);
    if (Field* linked = field(); linked && !linked->ReadOnly()) {
        link_->edit();
        linked->setValue(key);
    }
    // keyValue_ changes even when no field is bound, and closeUp follows every choice that is
    // accepted.
    keyValue_ = key;
    setCurrentIndex(row);
    emit closeUp();
}

void backOnBackspace(DBLookupComboBox* list) {
    // Only Backspace is taken (true) after moving the focus back; every other key returns false.
    list->OnKeyDown = [list](QKeyEvent& key) {
        if (key.key() != Qt::Key_Backspace)
            return false;
        list->behaviour().moveFocus(false);
        return true;
    };
}
