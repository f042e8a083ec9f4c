// What a database made by an earlier version of the system lacks of the
// table list, given to it when it is opened: the code generators (each set
// past its table's highest code, so that no code already used is given
// again) and the columns added since, which are stored empty in the rows
// already there (each column says what empty means for those rows). Several
// desktops may open the database at the same moment: what another desktop
// adds meanwhile is taken as it is.
#pragma once

#include <QStringList>

#include "core/Schema.h"

class Connection;

namespace schema {

// Adds what is missing; the schema check names whatever could not be added
// (a missing table, a required column).
void upgradeDatabase(Connection& connection, DatabaseKind database);

// One line of text per generator the database lacks ("Gerador ausente: GEN_X").
QStringList generatorDifferences(Connection& connection, DatabaseKind database);

}  // namespace schema
