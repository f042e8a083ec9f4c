/*
 * Checks the xlsx file SpreadsheetWriter produces and the steps around it: the file name taken
 * from the title, restricted permissions, cell types in the sheet XML, opening with the default
 * program, the save dialog and replace prompt when no program opens it, progress messages, and
 * nothing left in the temporary folder. ProcessRecorder records or fails open requests, SeamScript
 * scripts the dialog answers and verifies they were asked, and ProgressWatch collects progress
 * messages. PrivateTemporaryFolder redirects TMPDIR so a test can list what the writer leaves
 * behind.
 */
#include "platform/report/SpreadsheetWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/sys/Processes.h"
#include "tests/report/XlsxTools.h"
#include "tests/support/ProgressWatch.h"
#include "tests/support/SeamScript.h"

namespace {

// The temporary folder of the test alone (TMPDIR), to see what is left in it.
class PrivateTemporaryFolder {
  public:
    // Saves the previous TMPDIR before pointing it at a fresh folder; the destructor restores it,
    // and then the QTemporaryDir member removes the folder.
    PrivateTemporaryFolder() : previous_(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", folder_.path().toUtf8());
    }
    ~PrivateTemporaryFolder() { qputenv("TMPDIR", previous_); }
    // Lists the files and folders left in the folder, leaving out "." and "..".
    QStringList entries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

  private:
    QTemporaryDir folder_;
    QByteArray previous_;
};

// Two rows covering an integer, text that looks like a formula, a double, a date, a time and a
// null, plus a long description used to check column fitting.
SpreadsheetWriter sampleSheet() {
    SpreadsheetWriter writer(QStringLiteral("Relatório de Centro de Custo"));
    writer.setHeader({"CODIGO", "DESCRICAO", "VALOR", "DATA", "HORARIO", "OBS"});
    writer.setNumberFormat(2, QStringLiteral("#,##0.00"));
    writer.addRow({qint64(7), QStringLiteral("=SOMA(A1:A9)"), 1234.5, QDate(2024, 2, 29),
                   QTime(13, 45, 10), QVariant()});
    writer.addRow({qint64(8), QStringLiteral("Uma descrição bem mais longa que as outras"), 0.0,
                   QDate(2023, 12, 31), QTime(0, 0), QStringLiteral("ok")});
    return writer;
}

}  // namespace

TEST(SpreadsheetWriterTest, WritesAHeaderRowAndTypedValuesNeverFormulas) {
    const QString file = sampleSheet().save();

    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("Relatório de Centro de Custo.xlsx"));
    // Group and others get no access to the file, and others can neither list nor enter its
    // folder.
    EXPECT_EQ(QFile::permissions(file) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(
        QFile::permissions(QFileInfo(file).absolutePath()) & (QFile::ReadOther | QFile::ExeOther),
        QFile::Permissions());
    const QString sheet = xlsxPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = xlsxPart(file, QStringLiteral("xl/sharedStrings.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(xlsxCell(sheet, "A1").contains("t=\"s\""));
    EXPECT_TRUE(strings.indexOf("CODIGO") < strings.indexOf("DESCRICAO"));
    EXPECT_TRUE(xlsxCell(sheet, "A2").contains("<v>7</v>"));
    // No t attribute means the cell is stored as a number.
    EXPECT_FALSE(xlsxCell(sheet, "A2").contains("t=\""));
    EXPECT_TRUE(xlsxCell(sheet, "B2").contains("t=\"s\""));
    // Text starting with "=" is kept as a shared string and is not written as a formula element.
    EXPECT_FALSE(sheet.contains("<f>"));
    EXPECT_TRUE(strings.contains("=SOMA(A1:A9)"));
    EXPECT_TRUE(xlsxCell(sheet, "C2").contains("<v>1234.5</v>"));
    EXPECT_TRUE(xlsxCell(sheet, "D2").contains("<v>45351</v>"));  // 29/02/2024 as a serial date
    EXPECT_TRUE(xlsxCell(sheet, "D2").contains(" s=\""));
    // 13:45:10 is 49510 of 86400 seconds, or 0.57303 of a day.
    EXPECT_TRUE(xlsxCell(sheet, "E2").contains("<v>0.5730"));  // 13:45:10 as a fraction of a day
    // A null value leaves the cell with no content.
    EXPECT_TRUE(xlsxCell(sheet, "F2").isEmpty());
    EXPECT_TRUE(xlsxCell(sheet, "F3").contains("t=\"s\""));
    EXPECT_TRUE(sheet.contains("<col min=\"2\" max=\"2\" width=\"44"));  // fitted to the long text
    const QString core = xlsxPart(file, QStringLiteral("docProps/core.xml"));
    EXPECT_TRUE(core.contains("<dc:title>Relatório de Centro de Custo</dc:title>"));
}

TEST(SpreadsheetWriterTest, OpensTheFileWithTheDefaultProgram) {
    ProcessRecorder recorder;
    // Returns the path it opened; the recorder must see exactly one open request, for that path.
    const QString opened = sampleSheet().saveAndOpen();
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_EQ(recorder.opened[0].toLocalFile(), opened);
    EXPECT_TRUE(QFile::exists(opened));
}

// Where no program opens the file, the person keeps it where they choose (".xlsx"
// added to a name without it), or nothing when they cancel; either way the
// temporary folder it was written in is gone and no message names it.
TEST(SpreadsheetWriterTest, WithoutASpreadsheetProgramTheSaveDialogKeepsTheFile) {
    QTemporaryDir documents;  // outside the temporary folder watched
    PrivateTemporaryFolder temporary;
    const QString chosen = QDir(documents.path()).filePath(QStringLiteral("Estoque de dezembro"));
    const struct {
        const char* caso;
        std::optional<QString> answer;
        QString kept;
    } casos[] = {
        {"a name without the extension", chosen, chosen + QStringLiteral(".xlsx")},
        {"a name with it", chosen + QStringLiteral(".XLSX"), chosen + QStringLiteral(".XLSX")},
        {"the dialog cancelled", std::nullopt, QString()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        ProcessRecorder recorder;
        // Setting succeeds to false makes the open fail, which sends the writer to the save dialog
        // scripted below.
        recorder.succeeds = false;
        SeamScript script;
        script.expectSaveFile(caso.answer);
        // Returns the path that was kept, or an empty string on cancel; ".XLSX" counts as the
        // extension, so nothing more is appended.
        EXPECT_EQ(sampleSheet().saveAndOpen(), caso.kept);
        script.verify();
        if (!caso.kept.isEmpty()) {
            EXPECT_TRUE(xlsxPart(caso.kept, QStringLiteral("xl/sharedStrings.xml"))
                            .contains(QStringLiteral("DESCRICAO")));
        }
        // The temporary folder must be empty after every case, including a cancel.
        EXPECT_EQ(temporary.entries(), QStringList());
    }
}

TEST(SpreadsheetWriterTest, AnExistingFileIsReplacedOnlyWhenThePersonAgrees) {
    QTemporaryDir documents;  // outside the temporary folder watched
    PrivateTemporaryFolder temporary;
    const QString chosen = QDir(documents.path()).filePath(QStringLiteral("Estoque"));
    QFile old(chosen + QStringLiteral(".xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("planilha antiga");
    old.close();
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        ProcessRecorder recorder;
        recorder.succeeds = false;
        SeamScript script;
        // The dialog answer has no extension; the writer adds ".xlsx" before checking whether the
        // file exists, and asks using the full name.
        script.expectSaveFile(chosen).expectConfirm(
            QStringLiteral("O arquivo %1.xlsx já existe. Deseja substituí-lo?").arg(chosen),
            replace);
        // Refusing returns an empty string and keeps the old bytes, which are not a valid xlsx;
        // agreeing writes the sheet over them. Refuse runs first, so that run still finds the old
        // file.
        EXPECT_EQ(sampleSheet().saveAndOpen(), replace ? old.fileName() : QString());
        script.verify();
        EXPECT_EQ(xlsxPart(old.fileName(), QStringLiteral("xl/sharedStrings.xml")).isEmpty(),
                  !replace);
    }
}

// A long spreadsheet says how many rows it has written.
TEST(SpreadsheetWriterTest, ALongSpreadsheetTellsTheRowsWritten) {
    PrivateTemporaryFolder temporary;
    constexpr int kRows = 1000;
    SpreadsheetWriter writer(QStringLiteral("Relatório de Estoque"));
    writer.setHeader({"CODIGO", "DESCRICAO"});
    for (int row = 1; row <= kRows; ++row)
        writer.addRow({qint64(row), QStringLiteral("PARAFUSO SEXTAVADO INOX %1").arg(row)});
    ProgressWatch watch;
    ProcessRecorder recorder;
    // Progress is reported every 250 rows, counts use a dot as the thousands separator, and no
    // progress window remains visible afterwards.
    writer.saveAndOpen();
    EXPECT_EQ(
        watch.seen(),
        (QStringList{"Gerando a planilha | Relatório de Estoque | 250 de 1.000 linhas gravadas",
                     "Gerando a planilha | Relatório de Estoque | 500 de 1.000 linhas gravadas",
                     "Gerando a planilha | Relatório de Estoque | 750 de 1.000 linhas gravadas",
                     "Gerando a planilha | Relatório de Estoque | 1.000 de 1.000 linhas "
                     "gravadas"}));
    EXPECT_TRUE(ProgressWatch::visibleWindows().isEmpty());
}

TEST(SpreadsheetWriterTest, TitleCharactersAPathCannotHoldAreReplaced) {
    SpreadsheetWriter writer(QStringLiteral("../Entradas/Saídas"));
    const QString file = writer.save();
    // Slashes become underscores while the dots stay, so the title gives a single file name inside
    // the save folder.
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral(".._Entradas_Saídas.xlsx"));
    EXPECT_TRUE(QFile::exists(file));
}
