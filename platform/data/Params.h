#pragma once
// Named parameters (":codigo") of a statement, always bound by value.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantMap>

class ParamList;

class ParamRef {
  public:
    ParamRef(ParamList& params, QString name) : params_(&params), name_(std::move(name)) {}
    void setAsInteger(qint64 value);
    void setAsString(const QString& value);
    void setAsDate(const QDate& value);
    void setAsTime(const QTime& value);
    void setAsFloat(double value);
    void setAsDateTime(const QDateTime& value);
    void setAsBlob(const QByteArray& value);
    void setValue(const QVariant& value);
    void Clear();  // NULL
    QVariant Value() const;

  private:
    ParamList* params_;
    QString name_;
};

class ParamList {
  public:
    // Parameter names are matched without regard to case.
    void set(const QString& name, const QVariant& value);
    QVariant value(const QString& name) const;
    bool contains(const QString& name) const;
    void clear() { values_.clear(); }
    const QVariantMap& values() const { return values_; }

  private:
    QVariantMap values_;  // keys upper case
};
