#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

class ClientDataset;
class QWidget;

// A new spreadsheet workbook (.xlsx) standing in for the spreadsheet program's
// automation: one sheet, a header row, then typed values from row 2 (numbers
// as numbers, dates and times as dates, text as text and never a formula),
// column widths fitted to the texts. The file is written in a folder only the
// user can read and opened with the desktop's default program; where the
// desktop has none, the person is offered to keep the file where they choose.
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

    // After each batch of rows written: the rows written so far and all of them.
    using Progress = std::function<void(qint64 rowsWritten, qint64 rowCount)>;
    // Writes the workbook and returns its path; raises std::runtime_error on failure.
    QString save(const Progress& progress = {}) const;
    // Writes it, its progress shown over `window` while it lasts, and opens it
    // with the desktop's spreadsheet program. Where the desktop has none, the
    // save dialog offers to keep it (".xlsx" added to a name without it) and the
    // file goes there; a cancelled dialog keeps nothing. Returns where the file
    // is, empty when nothing was kept; raises std::runtime_error, naming the
    // place chosen, when it cannot be written there.
    QString saveAndOpen(QWidget* window = nullptr) const;

    // The header of the dataset's fields in their order and all its rows from the first.
    static SpreadsheetWriter fromDataset(ClientDataset& dataset, const QString& title);

    // Width of a column (in characters) for its texts.
    static double columnWidthFor(int longestText);

  private:
    QString saveShowingProgress(QWidget* window) const;

    QString title_;
    QStringList header_;
    std::vector<QVariantList> rows_;
    std::map<int, QString> numberFormats_;
};
