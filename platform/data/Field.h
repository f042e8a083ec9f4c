#pragma once
// One field of a query or client dataset: its description and the value of the
// current record. NULL reads as 0 for numbers, "" for text, a null date/time.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include "platform/data/FieldDef.h"

class ClientDataset;

// What a field reads and writes through; implemented by Query and ClientDataset.
class FieldOwner {
  public:
    virtual QVariant fieldValue(int fieldIndex) const = 0;
    virtual void setFieldValue(int fieldIndex, const QVariant& value) = 0;
    virtual ClientDataset* owningDataset() { return nullptr; }

  protected:
    ~FieldOwner() = default;
};

class Field {
  public:
    Field(FieldOwner& owner, int index, FieldDef def);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // Description.
    QString FieldName() const { return def_.name; }
    FieldType DataType() const { return def_.type; }
    int Size() const { return def_.size; }
    bool Required() const { return def_.required; }
    bool IsKey() const { return def_.key; }
    QString DisplayLabel() const {
        return def_.displayLabel.isEmpty() ? def_.name : def_.displayLabel;
    }
    QString DisplayFormat() const { return def_.displayFormat; }
    QString EditMask() const { return def_.editMask; }
    bool Currency() const { return def_.currency; }
    bool IsLookup() const { return def_.lookup; }
    bool ReadOnly() const { return def_.readOnly || def_.lookup; }
    int Index() const { return index_; }
    const FieldDef& Definition() const { return def_; }
    ClientDataset* DataSet() const { return owner_.owningDataset(); }

    void setDisplayLabel(const QString& label) { def_.displayLabel = label; }
    void setDisplayFormat(const QString& format) { def_.displayFormat = format; }
    void setEditMask(const QString& mask) { def_.editMask = mask; }
    void setCurrency(bool currency) { def_.currency = currency; }
    void setRequired(bool required) { def_.required = required; }
    void setReadOnly(bool readOnly) { def_.readOnly = readOnly; }
    void setLookupDataset(ClientDataset* dataset) { def_.lookupDataset = dataset; }

    // Values of the current record. Conversions follow the format settings
    // (decimal comma, day/month/year); text that is no number or date raises
    // ConversionError.
    QVariant Value() const;  // null QVariant for NULL; qint64, double, QDate, QTime, QDateTime,
                             // QString or QByteArray
    bool IsNull() const;
    QString AsString() const;
    qint64 AsInteger() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const;
    QTime AsTime() const;
    QByteArray AsBlob() const;
    QString DisplayText() const;  // display format applied; money as "R$" picture

    // Setting a value in browse state puts the dataset in edit state. Text
    // fields keep at most Size() characters; "" clears a number or a date;
    // numbers are read as typed, thousands separators included ("3.500,00").
    void setValue(const QVariant& value);
    void setAsString(const QString& value);
    void setAsInteger(qint64 value);
    void setAsFloat(double value);
    void setAsDateTime(const QDateTime& value);
    void setAsDate(const QDate& value);
    void setAsTime(const QTime& value);
    void setAsBlob(const QByteArray& value);
    void Clear();

    // Conversion of a stored value to this field's type (used by owners too).
    QVariant coerce(const QVariant& value) const;
    static QString displayTextOf(const FieldDef& def, const QVariant& value);
    static QString textOf(FieldType type, const QVariant& value);

  private:
    FieldOwner& owner_;
    int index_;
    FieldDef def_;
};
