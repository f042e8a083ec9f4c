/*
 * Writes a title, a header and rows into a one-sheet .xlsx file with libxlsxwriter, then hands the
 * file to the desktop. save builds the file in a fresh temporary folder that only the owner can
 * enter. The Workbook wrapper writes the header at row 0 and each row below it, using number
 * formats per column and real spreadsheet dates; it then sizes the columns from their longest text
 * and closes the file. saveShowingProgress runs save behind a progress window. saveAndOpen tries
 * to open the result; when no program opens it, the person picks where to keep it. The temporary
 * folder is removed once the file is copied away or the person cancels.
 */
#include "platform/report/SpreadsheetWriter.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/sys/FormatSettings.h"
#include "platform/sys/Processes.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WorkProgress.h"

namespace {

// Column widths in spreadsheet character units; columnWidthFor clamps to this range.
constexpr double kMinimumWidth = 8.0;
constexpr double kMaximumWidth = 80.0;
// Rows written between two words of progress.
constexpr qint64 kRowsPerProgressStep = 250;

// Every saved name ends in this extension, added by fileNameFor or withExtension.
const QString kExtension = QStringLiteral(".xlsx");
const QString kSaveFilter = QStringLiteral("Planilhas do Excel (*.xlsx)");
const QString kSaveTitle = QStringLiteral(
    "Nenhum programa de planilhas foi encontrado neste computador: escolha onde salvar a "
    "planilha");

std::runtime_error failure(const QString& message) {
    return std::runtime_error(message.toStdString());
}

// A file name from the title: characters a path cannot hold become "_".
QString fileNameFor(const QString& title) {
    // For example, " a/b " becomes "a_b.xlsx", and a title of ".." becomes "Planilha.xlsx".
    QString name = title.trimmed();
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32) {
            c = QLatin1Char('_');
        }
    }
    // An empty name, "." or ".." would not name a file in the folder, so a fixed name is used
    // instead.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) {
        name = QStringLiteral("Planilha");
    }
    return name + kExtension;
}

QString withExtension(const QString& chosen) {
    // The match ignores case, so "Relatorio.XLSX" is kept as it is rather than getting a second
    // extension.
    return chosen.endsWith(kExtension, Qt::CaseInsensitive) ? chosen : chosen + kExtension;
}

// Where the save dialog starts: the person's documents, or their home.
QString proposedPlace(const QString& fileName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when there is no documents folder or it does not exist.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(fileName);
}

// The private folder a written file is in, with the file.
void discard(const QString& written) {
    // Removes the whole parent folder, so the file must sit in a folder of its own, as
    // privateFolder makes.
    QDir(QFileInfo(written).absolutePath()).removeRecursively();
}

// Where the person keeps a spreadsheet no program opens: the save dialog's
// choice with ".xlsx", empty when they cancel or keep an existing file.
QString placeToKeep(QWidget* window, const QString& fileName) {
    const std::optional<QString> chosen =
        chooseSaveFile(window, kSaveTitle, proposedPlace(fileName), kSaveFilter);
    // A cancelled dialog gives an empty result, which saveAndOpen treats as "discard".
    if (!chosen)
        return {};
    const QString place = withExtension(*chosen);
    // The dialog asked before replacing the name typed, not the one with ".xlsx" added.
    if (place != *chosen && QFile::exists(place) &&
        !confirm(QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo?").arg(place)))
        return {};
    return place;
}

// The written file goes to the place the person chose; the private folder it
// was written in goes with it.
void moveToChosenPlace(const QString& written, const QString& chosen) {
    // QFile::copy will not overwrite an existing file, so the old one is removed first.
    if (QFile::exists(chosen))
        QFile::remove(chosen);  // the person agreed to replace it
    // If the copy fails, this throws before discard, so the written file stays in its folder.
    if (!QFile::copy(written, chosen))
        throw failure(QStringLiteral("Não foi possível salvar a planilha em %1. Verifique se a "
                                     "pasta existe e se é possível gravar nela.")
                          .arg(chosen));
    discard(written);
}

// A fresh folder only the user can enter, kept after the program ends so that
// the spreadsheet program can still read the file.
QString privateFolder() {
    // QTemporaryDir replaces XXXXXX with random characters, so each save gets a folder of its own.
    QTemporaryDir folder(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                             .filePath(QStringLiteral("vertexa-planilha-XXXXXX")));
    if (!folder.isValid()) {
        throw failure(QStringLiteral("Não foi possível criar a pasta da planilha: %1")
                          .arg(folder.errorString()));
    }
    // Without this, the QTemporaryDir destructor would delete the folder when this function
    // returns.
    folder.setAutoRemove(false);
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder.path();
}

// Only these types are written as numbers. A QString holding digits, a bool and other types are
// written as text.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::Float:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

// The fields start at zero, so a date alone has time 00:00:00 and a time alone has zero date
// fields. Milliseconds become fractional seconds; for example, 12:00:01.500 gives sec 1.5.
lxw_datetime toLxw(const QDate& date, const QTime& time) {
    lxw_datetime value{};
    if (date.isValid()) {
        value.year = date.year();
        value.month = date.month();
        value.day = date.day();
    }
    if (time.isValid()) {
        value.hour = time.hour();
        value.min = time.minute();
        value.sec = time.second() + time.msec() / 1000.0;
    }
    return value;
}

// Owns one lxw_workbook. close writes the file and reports errors, and the destructor closes only
// a workbook that close has not already closed, such as when writing throws part way.
class Workbook {
  public:
    // The path is kept as UTF-8 bytes for workbook_new and for the error message in close.
    explicit Workbook(const QString& path) : path_(path.toUtf8()) {
        workbook_ = workbook_new(path_.constData());
        if (workbook_ == nullptr) {
            throw failure(QStringLiteral("Não foi possível criar a planilha %1").arg(path));
        }
        // One sheet, with the date, time and date-time formats created once and shared by every
        // cell of those types.
        sheet_ = workbook_add_worksheet(workbook_, "Plan1");
        dateFormat_ = numberFormat("dd/mm/yyyy");
        timeFormat_ = numberFormat("hh:mm:ss");
        dateTimeFormat_ = numberFormat("dd/mm/yyyy hh:mm:ss");
    }
    ~Workbook() {
        if (workbook_ != nullptr) {
            workbook_close(workbook_);
        }
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Each call adds a new format to the workbook; save calls it once per formatted column, not
    // once per cell.
    lxw_format* numberFormat(const QByteArray& format) {
        lxw_format* created = workbook_add_format(workbook_);
        format_set_num_format(created, format.constData());
        return created;
    }

    void setTitle(const QString& title) {
        // Kept as a member so the pointer stored in properties points at bytes that live as long
        // as the Workbook.
        titleBytes_ = title.toUtf8();
        lxw_doc_properties properties{};
        properties.title = titleBytes_.data();
        workbook_set_properties(workbook_, &properties);
    }

    // A null value leaves the cell empty. Dates and times use their own formats and ignore
    // numberFormat. Numbers use numberFormat, where nullptr means the default. Everything else is
    // written as unformatted text.
    void write(int row, int column, const QVariant& value, lxw_format* numberFormat) {
        const auto r = static_cast<lxw_row_t>(row);
        const auto c = static_cast<lxw_col_t>(column);
        if (!value.isValid() || value.isNull()) {
            return;
        }
        switch (value.typeId()) {
            case QMetaType::QDate: {
                lxw_datetime date = toLxw(value.toDate(), QTime());
                worksheet_write_datetime(sheet_, r, c, &date, dateFormat_);
                return;
            }
            case QMetaType::QTime: {
                lxw_datetime time = toLxw(QDate(), value.toTime());
                worksheet_write_datetime(sheet_, r, c, &time, timeFormat_);
                return;
            }
            case QMetaType::QDateTime: {
                const QDateTime moment = value.toDateTime();
                lxw_datetime both = toLxw(moment.date(), moment.time());
                worksheet_write_datetime(sheet_, r, c, &both, dateTimeFormat_);
                return;
            }
            default:
                break;
        }
        if (isNumber(value)) {
            worksheet_write_number(sheet_, r, c, value.toDouble(), numberFormat);
        } else {
            const QByteArray text = value.toString().toUtf8();
            worksheet_write_string(sheet_, r, c, text.constData(), nullptr);
        }
    }

    // The first and last column are the same, so exactly one column is sized.
    void setWidth(int column, double width) {
        worksheet_set_column(sheet_, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                             width, nullptr);
    }

    void close() {
        const lxw_error error = workbook_close(workbook_);
        // Cleared before any throw, so the destructor does not close the workbook a second time.
        workbook_ = nullptr;
        if (error != LXW_NO_ERROR) {
            throw failure(
                QStringLiteral("Não foi possível gravar a planilha %1: %2")
                    .arg(QString::fromUtf8(path_), QString::fromUtf8(lxw_strerror(error))));
        }
    }

  private:
    QByteArray path_;
    QByteArray titleBytes_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* dateFormat_ = nullptr;
    lxw_format* timeFormat_ = nullptr;
    lxw_format* dateTimeFormat_ = nullptr;
};

}  // namespace

SpreadsheetWriter::SpreadsheetWriter(const QString& title) : title_(title) {}

// Two characters wider than the longest text; for example, 3 gives 8, 10 gives 12, and 200 gives
// 80.
double SpreadsheetWriter::columnWidthFor(int longestText) {
    return qBound(kMinimumWidth, longestText + 2.0, kMaximumWidth);
}

QString SpreadsheetWriter::save(const Progress& progress) const {
    // The file is named after the title, inside a new private folder.
    const QString path = QDir(privateFolder()).filePath(fileNameFor(title_));
    {
        // The inner block ends the Workbook's life before the permissions change below, so the
        // file is fully closed by then.
        Workbook workbook(path);
        workbook.setTitle(title_);
        // Each column's format is made once here and looked up for every cell of that column.
        std::map<int, lxw_format*> formats;
        for (const auto& [column, format] : numberFormats_) {
            formats[column] = workbook.numberFormat(format.toUtf8());
        }
        // Sized to the header at first; widen grows it when a row has more values than the header.
        std::vector<int> longest(static_cast<size_t>(header_.size()), 0);
        auto widen = [&longest](int column, const QString& text) {
            if (column >= static_cast<int>(longest.size())) {
                longest.resize(static_cast<size_t>(column) + 1, 0);
            }
            // Length counts QString units, the same measure columnWidthFor turns into a width.
            longest[static_cast<size_t>(column)] =
                qMax(longest[static_cast<size_t>(column)], static_cast<int>(text.size()));
        };
        for (int column = 0; column < header_.size(); ++column) {
            // Header text goes in row 0 without a number format.
            workbook.write(0, column, header_.at(column), nullptr);
            widen(column, header_.at(column));
        }
        for (size_t row = 0; row < rows_.size(); ++row) {
            const QVariantList& values = rows_[row];
            for (int column = 0; column < values.size(); ++column) {
                const auto format = formats.find(column);
                // Data rows start at 1 because row 0 holds the header.
                workbook.write(static_cast<int>(row) + 1, column, values.at(column),
                               format == formats.end() ? nullptr : format->second);
                // The width follows the text VariantToStr gives for the value, not the number
                // format shown in the cell.
                widen(column, VariantToStr(values.at(column)));
            }
            // Progress is reported every 250 rows, so a 600-row sheet reports 250 and 500 but not
            // 600.
            if (progress && (row + 1) % kRowsPerProgressStep == 0)
                progress(static_cast<qint64>(row) + 1, static_cast<qint64>(rows_.size()));
        }
        // Sets a width for every column that appeared in the header or in any row.
        for (size_t column = 0; column < longest.size(); ++column) {
            workbook.setWidth(static_cast<int>(column), columnWidthFor(longest[column]));
        }
        workbook.close();
    }
    // Once written, the file is left readable and writable by its owner only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QString SpreadsheetWriter::saveShowingProgress(QWidget* window) const {
    WorkProgress progress(QStringLiteral("Gerando a planilha"), title_, window);
    // Each report shows the rows written out of the total, with progressCount giving both numbers
    // as text.
    return save([&progress](qint64 rowsWritten, qint64 rowCount) {
        progress.step(QStringLiteral("%1 de %2 linhas gravadas")
                          .arg(progressCount(rowsWritten), progressCount(rowCount)),
                      rowsWritten, rowCount);
    });
}

QString SpreadsheetWriter::saveAndOpen(QWidget* window) const {
    const QString written = saveShowingProgress(window);
    // Once the file is opened, it stays in its private folder and that path is returned.
    if (openDocument(written))
        return written;
    // The save dialog proposes the same file name in the documents or home folder.
    const QString place = placeToKeep(window, QFileInfo(written).fileName());
    if (place.isEmpty()) {
        // Cancel, or refusing to replace a file, deletes the spreadsheet and its folder and
        // returns an empty path.
        discard(written);
        return {};
    }
    moveToChosenPlace(written, place);
    // Returns where the file now lives, chosen by the person.
    return place;
}
