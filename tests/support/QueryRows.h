// Rows of a query as text, for tests that compare what the database holds.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

class Connection;

// Every row of a query, one text per row with its values joined by "|";
// NULL reads "null" so that an empty value is told apart from 0.
QStringList queryRows(Connection& connection, const QString& sql);

// Rows as one text of lines, so that a difference reads plainly.
std::string lines(const QStringList& rows);
