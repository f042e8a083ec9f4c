#include "platform/report/SpreadsheetWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "platform/sys/Processes.h"
#include "tests/report/XlsxTools.h"

namespace {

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
    EXPECT_FALSE(xlsxCell(sheet, "A2").contains("t=\""));
    EXPECT_TRUE(xlsxCell(sheet, "B2").contains("t=\"s\""));
    EXPECT_FALSE(sheet.contains("<f>"));
    EXPECT_TRUE(strings.contains("=SOMA(A1:A9)"));
    EXPECT_TRUE(xlsxCell(sheet, "C2").contains("<v>1234.5</v>"));
    EXPECT_TRUE(xlsxCell(sheet, "D2").contains("<v>45351</v>"));  // 29/02/2024 as a serial date
    EXPECT_TRUE(xlsxCell(sheet, "D2").contains(" s=\""));
    EXPECT_TRUE(xlsxCell(sheet, "E2").contains("<v>0.5730"));  // 13:45:10 as a fraction of a day
    EXPECT_TRUE(xlsxCell(sheet, "F2").isEmpty());
    EXPECT_TRUE(xlsxCell(sheet, "F3").contains("t=\"s\""));
    EXPECT_TRUE(sheet.contains("<col min=\"2\" max=\"2\" width=\"44"));  // fitted to the long text
    const QString core = xlsxPart(file, QStringLiteral("docProps/core.xml"));
    EXPECT_TRUE(core.contains("<dc:title>Relatório de Centro de Custo</dc:title>"));
}

TEST(SpreadsheetWriterTest, OpensTheFileWithTheDefaultProgramOrSaysWhereItIs) {
    ProcessRecorder recorder;
    const QString opened = sampleSheet().saveAndOpen();
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_EQ(recorder.opened[0].toLocalFile(), opened);

    recorder.succeeds = false;
    try {
        sampleSheet().saveAndOpen();
        FAIL() << "no program opened the file";
    } catch (const std::runtime_error& error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.contains(QStringLiteral(".xlsx"))) << error.what();
        EXPECT_TRUE(QFile::exists(message.section(QLatin1Char('\n'), 1)));
    }
}

TEST(SpreadsheetWriterTest, TitleCharactersAPathCannotHoldAreReplaced) {
    SpreadsheetWriter writer(QStringLiteral("../Entradas/Saídas"));
    const QString file = writer.save();
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral(".._Entradas_Saídas.xlsx"));
    EXPECT_TRUE(QFile::exists(file));
}
