// The raw-material stock report: the six orders, the stock value per
// material and both totals (a negative stock lowers them, an empty price or
// stock counts as zero), stripes from white, no company header or footer;
// "Planilha" with the 17 typed fields in their order; "PDF" with one page
// per prepared page, nothing written when the dialog is cancelled.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/sys/Processes.h"
#include "platform/ui/DBControls.h"
#include "production/UFiltroRelatorioMateriaPrima.h"
#include "production/URelatorioEstoqueMateria.h"
#include "tests/production/ProductionFixture.h"
#include "tests/report/PdfTools.h"
#include "tests/report/XlsxTools.h"
#include "tests/sales/SalesReportFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// The cream that the detail bands alternate with white; in this report the first band is white.
const QColor kCream(255, 251, 240);

// Four materials whose code, internal code, name, unit, reference and stock each sort them
// differently. This lets every order of the list be told apart by its sequence of codes.
class RelatorioEstoqueMateria : public ProductionFixture {
  protected:
    RelatorioEstoqueMateria() {
        // Stock 10 at 25,5 gives a stock value of 25,5 × 10 = 255,00. This is the only material
        // with a barcode and with the extra fields set below, so it fills the spreadsheet's second
        // row when sorted by code.
        materia(1, QStringLiteral("CHAPA DE AÇO GALVANIZADO 2 MM"), 10, 25.5,
                QStringLiteral("MP-003"), QStringLiteral("REF-B"), QStringLiteral("7891234567895"));
        // The negative stock gives -4 × 2 = -8,00, which lowers both totals instead of being
        // skipped.
        materia(2, QStringLiteral("ARRUELA LISA ZINCADA 1/4"), -4, 2, QStringLiteral("MP-001"),
                QStringLiteral("REF-C"));
        // `materia` can only write a zero price, so the next update nulls it so that the report
        // sees an empty price.
        materia(3, QStringLiteral("BOBINA DE FIO DE COBRE 2,5 MM"), 3.5, 0,
                QStringLiteral("MP-002"), QStringLiteral("REF-A"));
        materia(4, QStringLiteral("TINTA EPÓXI CINZA"), 0, 10, QStringLiteral("MP-004"),
                QStringLiteral("REF-D"));
        executar("update TMATERIA_PRIMA set PRECO_COMPRA = null where CODIGO = 3");
        // A null stock must count as zero in both totals and print as an empty field.
        executar("update TMATERIA_PRIMA set ESTOQUE_ATUAL = null where CODIGO = 4");
        // Indexed by code minus one, so sorting by unit gives KG(1), L(4), M(3), UN(2).
        const char* unidades[] = {"KG", "UN", "M", "L"};
        for (int codigo = 1; codigo <= 4; ++codigo)
            executar("update TMATERIA_PRIMA set UNIDADE = :p0 where CODIGO = :p1",
                     {QString::fromLatin1(unidades[codigo - 1]), codigo});
        // PRECO_VENDA is set here so the spreadsheet can be shown to leave it out.
        executar(
            "update TMATERIA_PRIMA set GRUPO = 5, NOME_GRUPO = 'METAIS', SUBGRUPO = 6,"
            " NOME_SUBGRUPO = 'CHAPAS', ESTOQUE_MINIMO = 2, ESTOQUE_MAXIMO = 50,"
            " OBSERVACAO = 'Conferir o certificado da usina', FORNECEDOR = 7,"
            " DESC_FORNECEDOR = 'METALÚRGICA SÃO JOSÉ LTDA', PRECO_VENDA = 99 where CODIGO = 1");
    }
};

}  // namespace

TEST_F(RelatorioEstoqueMateria, TheSixOrdersOfTheList) {
    struct Case {
        const char* ordem;
        QStringList codigos;
    };
    // With a null stock, material 4 comes first under ESTOQUE ATUAL, ahead of -4, 3,5 and 10.
    const Case cases[] = {
        {"CÓDIGO", {"1", "2", "3", "4"}},     {"CÓDIGO INTERNO", {"2", "3", "1", "4"}},
        {"NOME", {"2", "3", "1", "4"}},       {"UNIDADE", {"1", "4", "3", "2"}},
        {"REFERÊNCIA", {"3", "1", "2", "4"}}, {"ESTOQUE ATUAL", {"4", "2", "3", "1"}},
    };
    TFFiltroRelatorioMateriaPrima& filtro = open(FFiltroRelatorioMateriaPrima);
    EXPECT_EQ(filtro.RGOrdenar->Value(), QStringLiteral("NOME"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ordem);
        // Selects the order by its caption; `indexOf` returns -1 if the caption is not among the
        // items.
        filtro.RGOrdenar->setItemIndex(
            filtro.RGOrdenar->items().indexOf(QString::fromUtf8(c.ordem)));
        // Rebuilds FRelatorioEstoqueMateria for the selected order, and its QuickRep1 is then
        // prepared and read.
        filtro.gerar_relatorio();
        EXPECT_EQ(
            textsNamed(FRelatorioEstoqueMateria->QuickRep1->Prepare(), QStringLiteral("CODIGO")),
            c.codigos);
    }
}

TEST_F(RelatorioEstoqueMateria, StockValuesAndTotalsWithNegativeAndEmptyStockOrPrice) {
    TFFiltroRelatorioMateriaPrima& filtro = open(FFiltroRelatorioMateriaPrima);
    filtro.gerar_relatorio();  // by name: ARRUELA, BOBINA, CHAPA, TINTA
    Report& report = *FRelatorioEstoqueMateria->QuickRep1;
    // The first preparation is thrown away. The second must give the same values, so nothing
    // builds up between preparations.
    report.Prepare();
    const PreparedReport& pages = report.Prepare();  // as printed from the preview
    // The values follow the order by name: ARRUELA -4 × 2, BOBINA 3,5 with an empty price, CHAPA
    // 10 × 25,5, and TINTA with an empty stock.
    EXPECT_EQ(textsNamed(pages, QStringLiteral("txtValorEstoque")),
              QStringList({"-R$8,00", "R$0,00", "R$255,00", "R$0,00"}));
    EXPECT_EQ(textsNamed(pages, QStringLiteral("PRECO_COMPRA")),
              QStringList({"2", "", "25,5", "10"}));
    EXPECT_EQ(textsNamed(pages, QStringLiteral("ESTOQUE_ATUAL")),
              QStringList({"-4", "3,5", "10", ""}));
    // -8 + 0 + 255 + 0 = 247.
    EXPECT_EQ(
        valueAfter(pages, QStringLiteral("Valor Total em Estoque(Baseado no Preço de Compra): ")),
        QStringLiteral("R$247,00"));
    // -4 + 3,5 + 10 + 0 = 9,5; the null stock adds nothing.
    EXPECT_EQ(valueAfter(pages, QStringLiteral("Total de Quantidade de Peças no Estoque Atual: ")),
              QStringLiteral("9,5"));
    // The bands start white and alternate with cream, even after a repeated preparation.
    EXPECT_EQ(detailColours(pages),
              std::vector<QColor>({QColor(Qt::white), kCream, QColor(Qt::white), kCream}));
    const QStringList texts = textsOf(pages);
    for (const char* fixed :
         {"Relatório de Estoque de Matérias Primas", "Cód.", "Cód. Interno", "Nome", "Un.",
          "Referência", "Pr. Compra", "Estoq. Atual", "Valor Estoque"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(fixed))) << fixed;
    // This report prints no company header, although other reports do.
    EXPECT_FALSE(texts.contains(QStringLiteral("Empresa: ")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Vertexa")));
}

TEST_F(RelatorioEstoqueMateria, PlanilhaWritesTheSeventeenTypedFieldsInTheirOrder) {
    TFFiltroRelatorioMateriaPrima& filtro = open(FFiltroRelatorioMateriaPrima);
    EXPECT_EQ(filtro.btnExcel->text(), QStringLiteral("Planilha"));
    filtro.RGOrdenar->setItemIndex(0);  // by code: the CHAPA first
    // Records what the button asks to open, so the written file can be inspected; exactly one open
    // is expected.
    ProcessRecorder recorder;
    filtro.btnExcel->click();
    ASSERT_EQ(recorder.opened.size(), 1u);
    const QString file = recorder.opened[0].toLocalFile();
    EXPECT_EQ(QFileInfo(file).fileName(),
              QStringLiteral("Relatório de Estoque de Matéria Prima.xlsx"));
    const QString sheet = xlsxPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    QStringList strings;
    // Text cells hold an index into the shared-strings table, so every `<t>` value is collected in
    // order.
    const QRegularExpression item(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    const QString shared = xlsxPart(file, QStringLiteral("xl/sharedStrings.xml"));
    for (auto match = item.globalMatch(shared); match.hasNext();)
        strings << match.next().captured(1);
    // Resolves a text cell to its string. Any other cell yields a marker that cannot equal any
    // expected text, so a number where text is expected fails.
    const auto text = [&](const QString& reference) {
        const QString cell = xlsxCell(sheet, reference);
        if (!cell.contains(QStringLiteral("t=\"s\"")))
            return QStringLiteral("<não é texto>");
        return strings.value(
            QRegularExpression(QStringLiteral("<v>(\\d+)</v>")).match(cell).captured(1).toInt());
    };
    const QStringList header = {
        "CODIGO",         "CODIGO_INTERNO", "NOME",     "REFERENCIA",    "CODIGOBARRAS",
        "GRUPO",          "NOME_GRUPO",     "SUBGRUPO", "NOME_SUBGRUPO", "ESTOQUE_ATUAL",
        "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO", "UNIDADE",  "PRECO_COMPRA",  "OBSERVACAO",
        "FORNECEDOR",     "DESC_FORNECEDOR"};
    // The header fields land in columns A to Q, one letter each, in this order.
    const QString columns = QStringLiteral("ABCDEFGHIJKLMNOPQ");
    for (int f = 0; f < header.size(); ++f) {
        SCOPED_TRACE(header[f].toStdString());
        EXPECT_EQ(text(columns[f] + QStringLiteral("1")), header[f]);
    }
    // Column R is empty, so PRECO_VENDA is not written even though material 1 has one.
    EXPECT_TRUE(xlsxCell(sheet, QStringLiteral("R1")).isEmpty());  // no PRECO_VENDA
    EXPECT_TRUE(xlsxCell(sheet, QStringLiteral("A2")).contains(QStringLiteral("<v>1</v>")));
    EXPECT_EQ(text(QStringLiteral("B2")), QStringLiteral("MP-003"));
    // The barcode must be stored as a shared string, not as a number.
    EXPECT_EQ(text(QStringLiteral("E2")), QStringLiteral("7891234567895"));  // a barcode is text
    EXPECT_TRUE(xlsxCell(sheet, QStringLiteral("J2")).contains(QStringLiteral("<v>10</v>")));
    EXPECT_TRUE(xlsxCell(sheet, QStringLiteral("N2")).contains(QStringLiteral("<v>25.5</v>")));
    EXPECT_EQ(text(QStringLiteral("Q2")), QStringLiteral("METALÚRGICA SÃO JOSÉ LTDA"));
    // Row 3 is material 2, whose negative stock is stored as a plain number.
    EXPECT_TRUE(xlsxCell(sheet, QStringLiteral("J3")).contains(QStringLiteral("<v>-4</v>")));
    // Values are written and not formulas.
    EXPECT_FALSE(sheet.contains(QStringLiteral("<f>")));
    // Four materials fill rows 2 to 5, so row 6 is empty.
    EXPECT_TRUE(xlsxCell(sheet, QStringLiteral("A6")).isEmpty());
}

TEST_F(RelatorioEstoqueMateria, PdfWritesOnePagePerPreparedPageAndACancelWritesNothing) {
    if (!pdfToolsPresent())
        GTEST_SKIP() << "poppler's tools are not installed";
    // Adds 86 more materials so the report spans at least two prepared pages.
    for (int codigo = 5; codigo <= 90; ++codigo)
        materia(codigo, QStringLiteral("PERFIL DE ALUMÍNIO ANODIZADO %1 MM").arg(codigo), codigo,
                12.34);
    QTemporaryDir pasta;
    TFFiltroRelatorioMateriaPrima& filtro = open(FFiltroRelatorioMateriaPrima);
    {
        // Scripts the save dialog; `nullopt` answers it as cancelled.
        SeamScript script;
        script.expectSaveFile(std::nullopt);
        // Nulled so the check below can show that no report window is created on cancel.
        FRelatorioEstoqueMateria = nullptr;
        filtro.btnPDF->click();
        script.verify();
        EXPECT_TRUE(FRelatorioEstoqueMateria.isNull());
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    }
    struct Case {
        const char* escolhido;
        const char* gravado;
    };
    // A name without an extension is saved with ".PDF" appended, and one that ends in ".pdf" is
    // kept as typed.
    const Case cases[] = {{"estoque", "estoque.PDF"}, {"estoque2.pdf", "estoque2.pdf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escolhido);
        SeamScript script;
        script.expectSaveFile(pasta.filePath(QString::fromLatin1(c.escolhido)));
        filtro.btnPDF->click();
        script.verify();
        const int prepared = FRelatorioEstoqueMateria->QuickRep1->prepared().PageCount();
        EXPECT_GE(prepared, 2);
        EXPECT_EQ(pdfPageCount(pasta.filePath(QString::fromLatin1(c.gravado))), prepared);
    }
    // Only the two chosen files exist, so the cancelled run wrote nothing.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
}
