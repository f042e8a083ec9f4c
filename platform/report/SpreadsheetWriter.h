#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

class ClientDataset;

// A new spreadsheet workbook (.xlsx) standing in for the spreadsheet program's
// automation: one sheet, a header row, then typed values from row 2 (numbers
// as numbers, dates and times as dates, text as text and never a formula),
// column widths fitted to the texts. The file is written in a folder only the
// user can read and opened with the desktop's default program.
class SpreadsheetWriter {
  public:
    // The title becomes the document's title and the file's name.
    explicit SpreadsheetWriter(const QString& title);

    void setHeader(const QStringList& names) { header_ = names; }
    // Values of one row: qint64/int/double, QDate, QTime, QDateTime, QString;
    // a null value leaves the cell empty.
    void addRow(const QVariantList& values) { rows_.push_back(values); }
    // A number format for a column (0-based), e.g. "#,##0.00" for money.
    void setNumberFormat(int column, const QString& format) { numberFormats_[column] = format; }

    // Writes the workbook and returns its path; raises std::runtime_error on failure.
    QString save() const;
    // Writes it and opens it with the desktop's default program; raises
    // std::runtime_error naming the file when no program opens it.
    QString saveAndOpen() const;

    // The header of the dataset's fields in their order and all its rows from the first.
    static SpreadsheetWriter fromDataset(ClientDataset& dataset, const QString& title);

    // Width of a column (in characters) for its texts.
    static double columnWidthFor(int longestText);

  private:
    QString title_;
    QStringList header_;
    std::vector<QVariantList> rows_;
    std::map<int, QString> numberFormats_;
};
