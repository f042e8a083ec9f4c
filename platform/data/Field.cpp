/*
 * Reads and writes one column of the owner's current record by index; the value itself is never
 * held here. Each getter converts whatever QVariant the owner holds into the requested type, with
 * NULL giving 0, empty text or an invalid date/time. Every setter except Clear goes through
 * coerce, which converts the input to the FieldDef's type before the owner stores it. Text
 * conversions use the format-settings helpers. textOf and displayTextOf are static so owners can
 * format a value without a Field.
 */
#include "platform/data/Field.h"

#include <cmath>

#include "platform/sys/FormatSettings.h"

namespace {

// An invalid QVariant and a valid one holding null both count as NULL.
bool isNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

// Bool counts as a number, so true reads as 1 or 1.0.
bool isNumberType(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

// A time alone is placed on this date, and AsFloat counts days from it: 1900-01-01 gives 2.
const QDate kTimeOnlyDate(1899, 12, 30);

// A date becomes midnight, a time lands on kTimeOnlyDate, text is parsed with StrToDateTime, and
// any other type gives an invalid QDateTime.
QDateTime dateTimeFrom(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return value.toDateTime();
        case QMetaType::QDate:
            return QDateTime(value.toDate(), QTime(0, 0));
        case QMetaType::QTime:
            return QDateTime(kTimeOnlyDate, value.toTime());
        case QMetaType::QString:
            return StrToDateTime(value.toString());
        default:
            return {};
    }
}

// A size of 0 or less means no limit; size 3 turns "abcd" into "abc".
QString truncated(const QString& text, int size) {
    return size > 0 && text.size() > size ? text.left(size) : text;
}

}  // namespace

Field::Field(FieldOwner& owner, int index, FieldDef def)
    : owner_(owner), index_(index), def_(std::move(def)) {}

QVariant Field::Value() const {
    return owner_.fieldValue(index_);
}

bool Field::IsNull() const {
    return isNull(Value());
}

// Blob bytes are read as Latin-1, one character per byte.
QString Field::textOf(FieldType type, const QVariant& value) {
    if (isNull(value))
        return {};
    switch (type) {
        case FieldType::Integer:
            return QString::number(value.toLongLong());
        case FieldType::Float:
            return FloatToStr(value.toDouble());
        case FieldType::Date:
            return DateToStr(value.toDate());
        case FieldType::Time:
            return TimeToStr(value.toTime());
        case FieldType::DateTime:
            return DateTimeToStr(value.toDateTime());
        case FieldType::Blob:
            return QString::fromLatin1(value.toByteArray());
        default:
            return value.toString();
    }
}

QString Field::AsString() const {
    return textOf(def_.type, Value());
}

// A double is rounded (2.5 gives 3), text is parsed with StrToInt, and other number types convert
// directly.
qint64 Field::AsInteger() const {
    const QVariant value = Value();
    if (isNull(value))
        return 0;
    if (value.typeId() == QMetaType::Double)
        return qRound64(value.toDouble());
    if (isNumberType(value))
        return value.toLongLong();
    if (value.typeId() == QMetaType::QString)
        return StrToInt(value.toString());
    return value.toLongLong();
}

// A QDate becomes its day count from kTimeOnlyDate; a QTime, QDateTime or any other unlisted type
// gives 0.
double Field::AsFloat() const {
    const QVariant value = Value();
    if (isNull(value))
        return 0;
    if (isNumberType(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString)
        return StrToFloat(value.toString());
    if (value.typeId() == QMetaType::QDate)
        return static_cast<double>(value.toDate().toJulianDay() - kTimeOnlyDate.toJulianDay());
    return 0;
}

QDateTime Field::AsDateTime() const {
    const QVariant value = Value();
    return isNull(value) ? QDateTime() : dateTimeFrom(value);
}

QDate Field::AsDate() const {
    const QVariant value = Value();
    if (isNull(value))
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return dateTimeFrom(value).date();
}

QTime Field::AsTime() const {
    const QVariant value = Value();
    if (isNull(value))
        return {};
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    if (value.typeId() == QMetaType::QString)
        return StrToTime(value.toString());
    return dateTimeFrom(value).time();
}

// A value that is not bytes goes through AsString and is encoded as UTF-8.
QByteArray Field::AsBlob() const {
    const QVariant value = Value();
    if (isNull(value))
        return {};
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return AsString().toUtf8();
}

// A display format takes precedence over currency. Currency uses 15 digits and the decimals from
// the format settings. Memo and Blob show a fixed label, not their content.
QString Field::displayTextOf(const FieldDef& def, const QVariant& value) {
    if (isNull(value))
        return {};
    switch (def.type) {
        case FieldType::Integer:
        case FieldType::Float:
            if (!def.displayFormat.isEmpty())
                return FormatFloat(def.displayFormat, value.toDouble());
            if (def.currency)
                return FloatToStrF(value.toDouble(), ffCurrency, 15,
                                   formatSettings().currencyDecimals);
            return textOf(def.type, value);
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
            if (!def.displayFormat.isEmpty())
                return FormatDateTime(def.displayFormat, dateTimeFrom(value));
            return textOf(def.type, value);
        case FieldType::Memo:
            return QStringLiteral("(MEMO)");
        case FieldType::Blob:
            return QStringLiteral("(BLOB)");
        default:
            return value.toString();
    }
}

// displayTextOf shows only a label for these types, so any non-null value gives the label, while
// NULL gives empty text.
QString Field::DisplayText() const {
    if (def_.type == FieldType::Memo || def_.type == FieldType::Blob)
        return IsNull() ? QString() : displayTextOf(def_, QVariant(true));
    return displayTextOf(def_, Value());
}

// Blank text such as "  " clears numbers and dates, but String and Memo keep it. An Integer field
// reads text with TypedStrToInt and rounds a double. A String field formats a double through
// FloatToStr, then cuts the result to Size(). A Blob field stores non-byte values as Latin-1 text.
QVariant Field::coerce(const QVariant& value) const {
    if (isNull(value))
        return {};
    const bool text = value.typeId() == QMetaType::QString;
    const QString typed = text ? value.toString() : QString();
    if (text && typed.trimmed().isEmpty() && def_.type != FieldType::String &&
        def_.type != FieldType::Memo)
        return {};
    switch (def_.type) {
        case FieldType::Integer:
            if (text)
                return static_cast<qint64>(TypedStrToInt(typed));
            if (value.typeId() == QMetaType::Double)
                return qRound64(value.toDouble());
            return value.toLongLong();
        case FieldType::Float:
            return text ? TypedStrToFloat(typed) : value.toDouble();
        case FieldType::Date:
            if (text)
                return StrToDate(typed);
            return dateTimeFrom(value).date();
        case FieldType::Time:
            if (text)
                return StrToTime(typed);
            return value.typeId() == QMetaType::QTime ? value.toTime() : dateTimeFrom(value).time();
        case FieldType::DateTime:
            return dateTimeFrom(value);
        case FieldType::String:
            return truncated(text
                                 ? typed
                                 : textOf(isNumberType(value) && value.typeId() == QMetaType::Double
                                              ? FieldType::Float
                                              : FieldType::String,
                                          value),
                             def_.size);
        case FieldType::Memo:
            return text ? typed : value.toString();
        case FieldType::Blob:
            return value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                           : value.toString().toLatin1();
    }
    return value;
}

void Field::setValue(const QVariant& value) {
    owner_.setFieldValue(index_, coerce(value));
}

void Field::setAsString(const QString& value) {
    setValue(QVariant(value));
}

void Field::setAsInteger(qint64 value) {
    setValue(QVariant(value));
}

void Field::setAsFloat(double value) {
    setValue(QVariant(value));
}

// An invalid date/time becomes a null QVariant, so setting one clears the field.
void Field::setAsDateTime(const QDateTime& value) {
    setValue(value.isValid() ? QVariant(value) : QVariant());
}

void Field::setAsDate(const QDate& value) {
    setValue(value.isValid() ? QVariant(value) : QVariant());
}

void Field::setAsTime(const QTime& value) {
    setValue(value.isValid() ? QVariant(value) : QVariant());
}

void Field::setAsBlob(const QByteArray& value) {
    setValue(QVariant(value));
}

// Writes NULL straight to the owner without passing through coerce.
void Field::Clear() {
    owner_.setFieldValue(index_, QVariant());
}
