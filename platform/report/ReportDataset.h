#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// What the report engine needs of a dataset: a cursor over rows and the value
// of a field of the current row. Adapters bind the data layer's datasets.
class ReportDataset {
  public:
    virtual ~ReportDataset() = default;

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual bool IsEmpty() const = 0;
    // How many rows there are; 0 when the dataset cannot tell.
    virtual qint64 RecordCount() const { return 0; }

    // Raw value of a field of the current row (null when the field is null).
    virtual QVariant value(const QString& fieldName) const = 0;
    // The field's text as it is displayed (display format, money picture).
    virtual QString displayText(const QString& fieldName) const {
        return value(fieldName).toString();
    }
    virtual QByteArray blob(const QString& fieldName) const {
        return value(fieldName).toByteArray();
    }
};
