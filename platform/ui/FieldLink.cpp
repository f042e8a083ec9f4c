/*
 * Links a data-aware control to one field of a data source's dataset, and finds the captions
 * people read beside boxes. FieldLink keeps a connection to each of the source's change signals
 * and answers each with the control's show-field callback, except that going into edit state runs
 * the optional show-state callback instead. field() and canModify() look the field up by name on
 * every call, so they follow dataset opens and closes without stored state. The free functions
 * match boxes to the QLabel buddies that name them.
 */
#include "platform/ui/FieldLink.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

FieldLink::FieldLink(QObject* owner, std::function<void()> showField)
    : QObject(owner), showField_(std::move(showField)) {}

void FieldLink::setDataSource(DataSource* source) {
    source_ = source;
    rebind();
}

void FieldLink::setFieldName(const QString& name) {
    fieldName_ = name;
    showField_();
}

void FieldLink::rebind() {
    // Connections to a previous source go first, so only the current source can trigger a redraw.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    if (source_) {
        connections_ << connect(source_, &DataSource::scrolled, this, [this] { showField_(); });
        connections_ << connect(source_, &DataSource::dataChanged, this, [this] { showField_(); });
        connections_ << connect(source_, &DataSource::stateChanged, this,
                                &FieldLink::onStateChanged);
        connections_ << connect(source_, &DataSource::dataSetChanged, this,
                                [this] { showField_(); });
        connections_ << connect(source_, &DataSource::fieldChanged, this,
                                &FieldLink::onFieldChanged);
        connections_ << connect(source_, &QObject::destroyed, this, [this] { showField_(); });
    }
    showField_();
}

// Going into edit state changes no value: what is being typed stays.
void FieldLink::onStateChanged() {
    const ClientDataset* data = dataset();
    // Edit state runs only showState_ (when set) and keeps the typed text; every other state shows
    // the field again.
    if (data && data->State() == DatasetState::Edit) {
        if (showState_)
            showState_();
        return;
    }
    showField_();
}

void FieldLink::onFieldChanged(Field* changed) {
    // A null field means the change may touch any field, so the control redraws.
    if (!changed || changed == field())
        showField_();
}

ClientDataset* FieldLink::dataset() const {
    return source_ ? source_->DataSet() : nullptr;
}

Field* FieldLink::field() const {
    ClientDataset* data = dataset();
    // Null for a missing or closed dataset or an empty name, so callers need no separate checks.
    if (!data || !data->Active() || fieldName_.isEmpty())
        return nullptr;
    return data->FindField(fieldName_);
}

bool FieldLink::canModify() const {
    const Field* linked = field();
    return linked && !linked->ReadOnly();
}

void FieldLink::edit() {
    ClientDataset* data = dataset();
    // Only a browsing dataset is switched, so an insert or edit already under way is never
    // restarted.
    if (data && data->Active() && data->State() == DatasetState::Browse)
        data->Edit();
}

QString captionOf(const QWidget& box) {
    // A check box and a titled group of choices carry their caption themselves.
    if (const auto* check = qobject_cast<const QCheckBox*>(&box))
        return QString(check->text()).remove(QLatin1Char('&')).trimmed();
    if (const auto* group = qobject_cast<const QGroupBox*>(&box);
        group && !group->title().isEmpty())
        return QString(group->title()).remove(QLatin1Char('&')).trimmed();
    // The whole window is searched, and the first label whose buddy is this box gives the caption.
    for (const QLabel* label : box.window()->findChildren<QLabel*>()) {
        if (label->buddy() != &box)
            continue;
        QString caption = label->text();
        caption.remove(QLatin1Char('&'));
        caption = caption.trimmed();
        while (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
        return caption.trimmed();
    }
    return QString();
}

QString captionOfField(const QWidget& window, const QString& fieldName) {
    for (const QWidget* box : window.findChildren<QWidget*>()) {
        const auto* bound = dynamic_cast<const FieldBinding*>(box);
        if (!bound || bound->dataField().compare(fieldName, Qt::CaseInsensitive) != 0)
            continue;
        const QString caption = captionOf(*box);
        // A bound box without a caption does not end the search; a later box bound to the same
        // field may have one.
        if (!caption.isEmpty())
            return caption;
    }
    return QString();
}

void captionBoxesInLine(const std::vector<QWidget*>& widgets) {
    QLabel* caption = nullptr;
    for (QWidget* widget : widgets) {
        if (!widget)
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label already naming a box is not reassigned, and any non-label widget clears the
            // pending label, so a label names only the widget right after it.
            caption = label->buddy() ? nullptr : label;
            continue;
        }
        if (caption)
            caption->setBuddy(widget);
        caption = nullptr;
    }
}

QLabel* makeCaption(const QString& text, QWidget* box, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(box);
    return label;
}
