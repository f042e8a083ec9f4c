#pragma once
// Links data-aware controls to a client dataset and forwards its notices.
#include <QObject>
#include <QPointer>

#include "platform/data/ClientDataset.h"

class DataSource : public QObject {
    Q_OBJECT
  public:
    explicit DataSource(ClientDataset* dataset = nullptr, QObject* parent = nullptr);

    ClientDataset* DataSet() const { return dataset_; }
    void setDataSet(ClientDataset* dataset);

  signals:
    void stateChanged();
    void dataChanged();
    void scrolled();
    void fieldChanged(Field* field);
    void dataSetChanged();  // another dataset was bound
    void rowsAppended(int first, int last);
    void fetchFailed(const QString& message);

  private:
    QPointer<ClientDataset> dataset_;
};
