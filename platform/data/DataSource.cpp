/*
 * Binds one client dataset and re-emits its six notices as its own signals. Controls therefore
 * connect to the source once and follow whichever dataset is bound to it later.
 */
#include "platform/data/DataSource.h"

DataSource::DataSource(ClientDataset* dataset, QObject* parent) : QObject(parent) {
    setDataSet(dataset);
}

void DataSource::setDataSet(ClientDataset* dataset) {
    // Binding the same dataset again changes nothing and emits no dataSetChanged.
    if (dataset_ == dataset)
        return;
    // Drops every connection from the old dataset to this source, so its notices stop arriving.
    if (dataset_)
        disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    if (dataset_) {
        connect(dataset_, &ClientDataset::stateChanged, this, &DataSource::stateChanged);
        connect(dataset_, &ClientDataset::dataChanged, this, &DataSource::dataChanged);
        connect(dataset_, &ClientDataset::scrolled, this, &DataSource::scrolled);
        connect(dataset_, &ClientDataset::fieldChanged, this, &DataSource::fieldChanged);
        connect(dataset_, &ClientDataset::rowsAppended, this, &DataSource::rowsAppended);
        connect(dataset_, &ClientDataset::fetchFailed, this, &DataSource::fetchFailed);
    }
    // Also emitted when the dataset is unbound (set to null).
    emit dataSetChanged();
}
