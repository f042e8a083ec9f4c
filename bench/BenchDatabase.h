// A ten-year database of a small manufacturer for the benchmarks, made from the
// schema's table list and filled with synthetic rows.
#pragma once

#include <QString>

// Creates the main database at `path` when it does not exist yet, with the
// number of rows each big table of ten years holds. Returns the path.
QString ensureBenchDatabase(const QString& path, const QString& user, const QString& password);

// Rows written into the biggest table (stock movements).
constexpr int kMovementRows = 350000;
