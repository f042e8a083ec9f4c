#include "platform/ui/FieldLink.h"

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
    if (data && data->State() == DatasetState::Edit) {
        if (showState_)
            showState_();
        return;
    }
    showField_();
}

void FieldLink::onFieldChanged(Field* changed) {
    if (!changed || changed == field())
        showField_();
}

ClientDataset* FieldLink::dataset() const {
    return source_ ? source_->DataSet() : nullptr;
}

Field* FieldLink::field() const {
    ClientDataset* data = dataset();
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
    if (data && data->Active() && data->State() == DatasetState::Browse)
        data->Edit();
}
