// Readable GoogleTest output for the Qt values these tests compare.
#pragma once

#include <QDateTime>
#include <QString>
#include <ostream>

// GoogleTest calls these PrintTo overloads when an assertion on these Qt types fails. A QString
// prints in quotes, and dates and times print in ISO form, times to the millisecond.
inline void PrintTo(const QString& value, std::ostream* os) {
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QDate& value, std::ostream* os) {
    *os << value.toString(Qt::ISODate).toStdString();
}

inline void PrintTo(const QTime& value, std::ostream* os) {
    *os << value.toString(Qt::ISODateWithMs).toStdString();
}

inline void PrintTo(const QDateTime& value, std::ostream* os) {
    *os << value.toString(Qt::ISODateWithMs).toStdString();
}
