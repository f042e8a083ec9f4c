/*
 * Each ParamRef writes straight into the ParamList it was made from, so a reference must not
 * outlive that list. Names are stored upper-cased, so ":codigo" and ":CODIGO" set one entry, and a
 * later set replaces the earlier value. Setters of invalid dates, times or date-times store an
 * empty QVariant, which reaches the statement as NULL.
 */
#include "platform/data/Params.h"

// The upper-cased key is what value() and contains() look up with, so all three must fold the name
// the same way.
void ParamList::set(const QString& name, const QVariant& value) {
    values_.insert(name.toUpper(), value);
}

QVariant ParamList::value(const QString& name) const {
    return values_.value(name.toUpper());
}

bool ParamList::contains(const QString& name) const {
    return values_.contains(name.toUpper());
}

void ParamRef::setAsInteger(qint64 value) {
    params_->set(name_, value);
}
void ParamRef::setAsString(const QString& value) {
    params_->set(name_, value);
}
void ParamRef::setAsDate(const QDate& value) {
    params_->set(name_, value.isValid() ? QVariant(value) : QVariant());
}
void ParamRef::setAsTime(const QTime& value) {
    params_->set(name_, value.isValid() ? QVariant(value) : QVariant());
}
void ParamRef::setAsFloat(double value) {
    params_->set(name_, value);
}
void ParamRef::setAsDateTime(const QDateTime& value) {
    params_->set(name_, value.isValid() ? QVariant(value) : QVariant());
}
void ParamRef::setAsBlob(const QByteArray& value) {
    params_->set(name_, value);
}
void ParamRef::setValue(const QVariant& value) {
    params_->set(name_, value);
}
void ParamRef::Clear() {
    params_->set(name_, QVariant());
}
QVariant ParamRef::Value() const {
    return params_->value(name_);
}
