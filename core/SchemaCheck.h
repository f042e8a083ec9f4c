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
// of text columns, required columns and code generators, missing indexes (and,
// in the main database, what it lacks of the lists' change log). One line of
// text per difference; empty when the database agrees with the list.
QStringList schemaDifferences(Connection& connection, DatabaseKind database);

// The indexes of the list the open database lacks: "Índice ausente: <name> em <table>".
QStringList missingIndexes(Connection& connection, DatabaseKind database);

// Makes what the open database lacks of the list besides its tables and
// columns: the indexes (and, in the main database, the lists' change log), so
// that a database made by an earlier build gets them when it is opened, once.
// Returns a line for each object made. A statement the database refuses (a
// table missing, another desktop making the same index) is left for the next
// opening and written to the program's log.
QStringList completeDatabase(Connection& connection, DatabaseKind database);

}  // namespace schema
