// The databases of a small manufacturer after 1, 3 and 10 years for the
// benchmarks, made from the schema's table list and filled with synthetic but
// consistent rows, and the raw fetch every loading figure is compared with.
#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "platform/data/FieldDef.h"

class Connection;

// The ages of the databases every benchmark measures side by side.
inline const std::vector<int> kBenchYears = {1, 3, 10};

// The installation folder of the database of `years` years: VX_BENCH_DIR (default
// /tmp/vertexa-bench) followed by "<years>A/", holding MERIVOX.GDB, CONFIG.GDB,
// ConfiguracoesMERIVOX.txt and Vertexa.ini, so that the program itself can start
// on it (login ADMIN / ADMIN, the installation defaults).
QString benchInstallDir(int years);
QString benchDatabasePath(int years);

// Creates the installation folder of `years` years when its main database does
// not exist yet; returns the main database's path. Delete the folder to have it
// made again (after a change of the row counts).
QString ensureBenchDatabase(int years);

// The engine account the benchmarks open the embedded databases with.
inline const QString kBenchUser = QStringLiteral("SYSDBA");

// Rows a table holds after `years` years (0 for a table the generator leaves empty).
int benchRows(const QString& table, int years);

// The SELECT a client dataset with these persistent fields sends for `table`.
QString datasetSelect(const QString& table, const std::vector<FieldDef>& fields);

struct RawFetchResult {
    size_t rows = 0;
    size_t bytes = 0;  // values fetched: actual text lengths, fixed sizes of the rest
};

// Runs `sql` through the engine's client library in a read-only transaction of
// its own and fetches every row into nothing but the statement's output buffers.
RawFetchResult rawFetch(Connection& connection, const QString& sql);

// An open connection to the database of `years` years (made on first use).
Connection& benchConnection(int years);

// Databases of one benchmark run, for benchmarks that write: made on first
// use in a private folder removed when the run ends.
// An empty main database made from the schema with its installation rows.
QString benchEmptyDatabase();
// A copy of the database of `years` years (the same copy at every call).
QString benchDatabaseCopy(int years);
