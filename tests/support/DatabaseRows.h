// Rows of the database as text, so that a test compares what is stored with
// a list of lines and a difference reads plainly.
#pragma once

#include <QStringList>
#include <string>

#include "platform/data/Field.h"
#include "platform/data/Query.h"

namespace testdb {

// Every row of a query, one text per row with its values joined by "|";
// NULL reads "null" so that an empty value is told apart from 0 or "".
inline QStringList rows(Connection& connection, const QString& sql) {
    Query query(connection);
    query.setSQL(sql);
    query.Open();
    QStringList result;
    for (; !query.Eof(); query.Next()) {
        QStringList values;
        for (int i = 0; i < query.FieldCount(); ++i) {
            Field& field = query.Fields(i);
            values << (field.IsNull() ? QStringLiteral("null") : field.AsString());
        }
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

// Rows as one text of lines.
inline std::string lines(const QStringList& rows) {
    return rows.join(QLatin1Char('\n')).toStdString();
}

}  // namespace testdb
