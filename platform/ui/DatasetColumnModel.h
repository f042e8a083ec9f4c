// One column of a dataset as a list model: the display texts of the
// dataset's visible rows, in the dataset's order, read by position without
// moving its cursor and never copied; reset whenever the rows change. Behind
// the drop-down boxes over a dataset (DBLookupComboBox, DatasetChoiceList).
#pragma once

#include <QAbstractListModel>
#include <QPointer>

class ClientDataset;
class DataSource;

class DatasetColumnModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit DatasetColumnModel(QObject* parent = nullptr);

    void setList(DataSource* source, const QString& column);
    DataSource* source() const { return source_; }
    QString column() const { return column_; }

    // The open dataset listed, or nullptr.
    ClientDataset* dataset() const;
    // A field's value on a listed row (null when there is none).
    QVariant valueAt(int row, const QString& field) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    void reset();
    int fieldIndex(const QString& name) const;

    QPointer<DataSource> source_;
    QString column_;
    QList<QMetaObject::Connection> connections_;
};
