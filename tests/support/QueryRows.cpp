/*
 * Reads every row of a query as one text of values joined by "|", and joins such rows into lines.
 */
#include "tests/support/QueryRows.h"

#include "platform/data/Query.h"

QStringList queryRows(Connection& connection, const QString& sql) {
    Query query(connection);
    query.setSQL(sql);
    query.Open();
    QStringList result;
    for (; !query.Eof(); query.Next()) {
        QStringList values;
        for (int i = 0; i < query.FieldCount(); ++i) {
            Field& field = query.Fields(i);
            // NULL reads "null", so a row holding NULL and 0 gives "null|0".
            values << (field.IsNull() ? QStringLiteral("null") : field.AsString());
        }
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

std::string lines(const QStringList& rows) {
    return rows.join(QLatin1Char('\n')).toStdString();
}
