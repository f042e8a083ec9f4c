/*
 * Serves report tests a fixed table of rows held in memory through the ReportDataset cursor, with
 * no database. Fields name the columns by position, and First, Next and Eof move one row index
 * over the rows that value reads.
 */
#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

#include "platform/report/ReportDataset.h"

// Rows held in memory, for report tests that need no database.
class TableDataset : public ReportDataset {
  public:
    TableDataset(QStringList fields, QList<QVariantList> rows)
        : fields_(std::move(fields)), rows_(std::move(rows)) {}

    void First() override { row_ = 0; }
    // Next stops one past the last row, so Eof stays true however often it is called.
    void Next() override {
        if (row_ < rows_.size()) {
            ++row_;
        }
    }
    // An empty table is at its end as soon as it is built.
    bool Eof() const override { return row_ >= rows_.size(); }
    bool IsEmpty() const override { return rows_.isEmpty(); }
    qint64 RecordCount() const override { return rows_.size(); }
    QVariant value(const QString& fieldName) const override {
        if (Eof()) {
            return QVariant();
        }
        // An unknown field gives index -1, and QList::value returns an empty QVariant for it or
        // for a short row.
        return rows_.at(row_).value(static_cast<int>(fields_.indexOf(fieldName)));
    }

    int row() const { return static_cast<int>(row_); }

  private:
    QStringList fields_;
    QList<QVariantList> rows_;
    qsizetype row_ = 0;
};

// Rows numbered 1..count in the field "N".
inline TableDataset numberedRows(int count) {
    QList<QVariantList> rows;
    for (int n = 1; n <= count; ++n) {
        // For a count of 2 this yields {1, "Linha 1"} and {2, "Linha 2"}.
        rows.append(QVariantList{n, QStringLiteral("Linha %1").arg(n)});
    }
    return TableDataset({QStringLiteral("N"), QStringLiteral("TEXTO")}, rows);
}
