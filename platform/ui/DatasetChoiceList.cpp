#include "platform/ui/DatasetChoiceList.h"

#include <QListView>

#include "platform/data/DataSource.h"

namespace {

// Characters the closed box is wide enough for; its width never comes from
// measuring every item of a long list.
constexpr int kVisibleCharacters = 30;

}  // namespace

// ---- DatasetColumnModel

DatasetColumnModel::DatasetColumnModel(QObject* parent) : QAbstractListModel(parent) {}

void DatasetColumnModel::setList(DataSource* source, const QString& column) {
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    beginResetModel();
    source_ = source;
    column_ = column;
    endResetModel();
    if (!source)
        return;
    connections_ << connect(source, &DataSource::dataChanged, this, &DatasetColumnModel::reset);
    connections_ << connect(source, &DataSource::dataSetChanged, this, &DatasetColumnModel::reset);
}

void DatasetColumnModel::reset() {
    beginResetModel();
    endResetModel();
}

int DatasetColumnModel::fieldIndex() const {
    ClientDataset* dataset = source_ ? source_->DataSet() : nullptr;
    if (!dataset || !dataset->Active())
        return -1;
    const Field* field = dataset->FindField(column_);
    return field ? field->Index() : -1;
}

int DatasetColumnModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || fieldIndex() < 0)
        return 0;
    return source_->DataSet()->RecordCount();
}

QVariant DatasetColumnModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int field = fieldIndex();
    if (field < 0 || index.row() >= source_->DataSet()->RecordCount())
        return {};
    return source_->DataSet()->displayTextAt(index.row(), field);
}

// ---- DatasetChoiceList

DatasetChoiceList::DatasetChoiceList(QWidget* parent)
    : ComboBox(parent), model_(new DatasetColumnModel(this)) {
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kVisibleCharacters);
    setMaxVisibleItems(20);
    auto* list = new QListView(this);
    list->setUniformItemSizes(true);
    setView(list);
    setModel(model_);
    // A new list (the dataset's rows changed) leaves the typed text as it was:
    // the box chooses no row by itself.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { textBeforeReset_ = currentText(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { setText(textBeforeReset_); });
    setText(QString());
}

void DatasetChoiceList::setList(DataSource* source, const QString& column) {
    const QString typed = currentText();
    model_->setList(source, column);
    setText(typed);
}

bool DatasetChoiceList::locate(const QString& text, Qt::CaseSensitivity sensitivity) const {
    DataSource* source = model_->source();
    ClientDataset* dataset = source ? source->DataSet() : nullptr;
    if (text.isEmpty() || !dataset || !dataset->Active())
        return false;
    const LocateOptions options = sensitivity == Qt::CaseInsensitive
                                      ? LocateOptions(LocateOption::CaseInsensitive)
                                      : LocateOptions();
    return dataset->Locate(model_->column(), text, options);
}
