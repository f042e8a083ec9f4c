/*
 * Presents one column of a dataset as a flat list model that holds no copies: rowCount() and
 * data() read the row count and the display texts straight from the open dataset, by position.
 * setList() swaps the source and column inside a model reset, then subscribes to the source's
 * change signals, and each of those signals resets the model so views read everything again. Every
 * accessor goes through dataset() and fieldIndex(), so a missing source, a closed dataset or an
 * absent column gives an empty list.
 */
#include "platform/ui/DatasetColumnModel.h"

#include "platform/data/DataSource.h"

DatasetColumnModel::DatasetColumnModel(QObject* parent) : QAbstractListModel(parent) {}

void DatasetColumnModel::setList(DataSource* source, const QString& column) {
    // The old source's connections are dropped first, so that changes to a former source no longer
    // reset this list.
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

ClientDataset* DatasetColumnModel::dataset() const {
    ClientDataset* rows = source_ ? source_->DataSet() : nullptr;
    return rows && rows->Active() ? rows : nullptr;
}

int DatasetColumnModel::fieldIndex(const QString& name) const {
    ClientDataset* rows = dataset();
    const Field* field = rows ? rows->FindField(name) : nullptr;
    return field ? field->Index() : -1;
}

QVariant DatasetColumnModel::valueAt(int row, const QString& field) const {
    const int index = fieldIndex(field);
    if (index < 0 || row < 0 || row >= dataset()->RecordCount())
        return {};
    return dataset()->valueAt(row, index);
}

int DatasetColumnModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || fieldIndex(column_) < 0)
        return 0;
    return dataset()->RecordCount();
}

QVariant DatasetColumnModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int field = fieldIndex(column_);
    if (field < 0 || index.row() >= dataset()->RecordCount())
        return {};
    return dataset()->displayTextAt(index.row(), field);
}
