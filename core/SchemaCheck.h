// Creating a database's tables from the table-definition list, and checking
// a live database against that list.
#pragma once

#include <QStringList>

#include "core/Schema.h"

class Connection;

namespace schema {

// Runs the definition statements of `database` on an open, empty database.
void createSchema(Connection& connection, DatabaseKind database);

// Compares the tables and columns of the open database with the list:
// missing or extra tables and columns, types, text sizes, the character set
// of text columns, required columns and code generators. One line of text
// per difference; empty when the database agrees with the list.
QStringList schemaDifferences(Connection& connection, DatabaseKind database);

}  // namespace schema
