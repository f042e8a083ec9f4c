/*
 * Turns names and text into SQL text and rewrites named parameters as positional markers.
 * toPositional scans the statement once and copies quoted runs and comments whole, so a colon
 * inside them is never taken for a parameter. The quoting helpers double the quote character
 * inside the value and wrap it.
 */
#include "platform/data/SqlText.h"

namespace {

// Only a name that starts with A–Z and holds nothing but A–Z, 0–9, '_' and '$' stays bare; lower
// case, spaces or accents send it to quoting.
bool isPlainIdentifier(const QString& name) {
    if (name.isEmpty() || !(name[0] >= u'A' && name[0] <= u'Z'))
        return false;
    for (QChar c : name) {
        const bool plain =
            (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$';
        if (!plain)
            return false;
    }
    return true;
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Index just past a run that starts at `from` and ends with `close` (doubled close kept inside).
qsizetype skipQuoted(const QString& sql, qsizetype from, QChar close) {
    // Starts just after the opening quote. For 'it''s' the doubled quote is stepped over and the
    // index past the last quote is returned; an unclosed run ends at the end of the text.
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            if (i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

}  // namespace

QString sqlIdentifier(const QString& name) {
    if (isPlainIdentifier(name))
        return name;
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString sqlQuoted(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

PositionalSql toPositional(const QString& sql) {
    PositionalSql result;
    result.sql.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        qsizetype end = i + 1;
        if (c == u'\'' || c == u'"') {
            end = skipQuoted(sql, i, c);
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? sql.size() : end;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            end = sql.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? sql.size() : end + 2;
        } else if (c == u':' && i + 1 < sql.size() && isNameChar(sql[i + 1]) &&
                   !sql[i + 1].isDigit()) {
            // A digit or a second colon after ':' is not a name, so ":1" passes through as
            // written. "A = :id OR B = :id" becomes "A = ? OR B = ?" with names ID, ID.
            end = i + 1;
            while (end < sql.size() && isNameChar(sql[end])) ++end;
            result.names << sql.mid(i + 1, end - i - 1).toUpper();
            result.sql += QLatin1Char('?');
            i = end;
            continue;
        }
        result.sql += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return result;
}

QStringList splitFieldList(const QString& fields) {
    QStringList result;
    // "A; B;;" gives A and B: empty parts and parts of blanks only are dropped, and each name is
    // trimmed.
    for (const QString& part : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            result << name;
    }
    return result;
}
