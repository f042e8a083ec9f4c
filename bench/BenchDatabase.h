// A ten-year database of a small manufacturer for the benchmarks, made from the
// schema's table list and filled with synthetic rows, and the raw fetch every
// loading figure is compared with.
#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "platform/data/FieldDef.h"

class Connection;

// Creates the main database at `path` when it does not exist yet, with the
// number of rows each big table of ten years holds. Returns the path. Delete
// the file to have it made again (after a change of the row counts).
QString ensureBenchDatabase(const QString& path, const QString& user, const QString& password);

// VX_BENCH_DB, or /tmp/vertexa-bench/MERIVOX.GDB.
QString benchDatabasePath();

// Rows written into the biggest table (stock movements).
constexpr int kMovementRows = 350000;

// The SELECT a client dataset with these persistent fields sends for `table`.
QString datasetSelect(const QString& table, const std::vector<FieldDef>& fields);

struct RawFetchResult {
    size_t rows = 0;
    size_t bytes = 0;  // values fetched: actual text lengths, fixed sizes of the rest
};

// Runs `sql` through the engine's client library in a read-only transaction of
// its own and fetches every row into nothing but the statement's output buffers.
RawFetchResult rawFetch(Connection& connection, const QString& sql);
