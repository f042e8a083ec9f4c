#pragma once
// Pieces of SQL text built by the layer: identifiers, literals and named
// parameters turned into the engine's positional markers.
#include <QString>
#include <QStringList>

// An identifier as SQL text: bare when it is plain upper-case ASCII, otherwise
// in double quotes with inner quotes doubled ("PAÍS").
QString sqlIdentifier(const QString& name);

// 'text' with single quotes doubled.
QString sqlQuoted(const QString& text);

// ":name" markers outside literals, quoted identifiers and comments become "?";
// names (upper case) in order of appearance, repeated names repeated.
struct PositionalSql {
    QString sql;
    QStringList names;
};
PositionalSql toPositional(const QString& sql);

// "A;B" field lists.
QStringList splitFieldList(const QString& fields);
