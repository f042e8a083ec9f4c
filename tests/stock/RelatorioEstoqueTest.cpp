// The stock report: which products each filter and stock condition gives, in
// which order, its three sums (negative stock counts), the refusal of an
// unknown group, subgroup or supplier, and the spreadsheet's field order.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "forms/ReportWindow.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPrinting.h"
#include "platform/sys/FormatSettings.h"
#include "platform/sys/Processes.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DatasetChoiceList.h"
#include "stock/UFiltroEstoque.h"
#include "stock/URelatorioEstoque.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/ProgressWatch.h"
#include "tests/support/SeamScript.h"

namespace {

// Two groups with a subgroup each, two suppliers, and five products: one below
// its minimum, one with negative stock, one at zero with empty limits, one
// above its maximum without group, subgroup or supplier, one with empty limits.
class RelatorioEstoque : public StockFixture {
  protected:
    // The stocks of products 1 to 5 are 50, -5, 0, 800 and 20. Product 1 is under its minimum of
    // 100, product 2 is under its minimum of 0, and product 4 is over its maximum of 100. Products
    // 3 and 5 have no limits at all.
    RelatorioEstoque() {
        for (const char* sql : {
                 "insert into TGRUPO (CODIGO, DESCRICAO) values (1, 'FERRAGENS')",
                 "insert into TGRUPO (CODIGO, DESCRICAO) values (2, 'MADEIRAS')",
                 "insert into TSUBGRUPO (CODIGO, DESCRICAO, GRUPO) values (1, 'PARAFUSOS', 1)",
                 "insert into TSUBGRUPO (CODIGO, DESCRICAO, GRUPO) values (2, 'TÁBUAS', 2)",
                 "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (1, 'METALÚRGICA SUL')",
                 "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (2, 'SERRARIA NORTE')",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL, ESTOQUE_MINIMO,"
                 " ESTOQUE_MAXIMO, PRECO_COMPRA, PRECO_VENDA, GRUPO, SUBGRUPO, FORNECEDOR,"
                 " CODIGOBARRAS, UNIDADE, REFERENCIA)"
                 " values (1, 'PARAFUSO', 50, 100, 500, 2, 3, 1, 1, 1, '789001', 'UN', 'P-1')",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL, ESTOQUE_MINIMO,"
                 " ESTOQUE_MAXIMO, PRECO_COMPRA, PRECO_VENDA, GRUPO, SUBGRUPO, FORNECEDOR)"
                 " values (2, 'PORCA', -5, 0, 10, 1, 2, 1, 1, 2)",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL, PRECO_COMPRA,"
                 " PRECO_VENDA, GRUPO, SUBGRUPO, FORNECEDOR)"
                 " values (3, 'CAIBRO', 0, 10, 20, 2, 2, 2)",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL, ESTOQUE_MINIMO,"
                 " ESTOQUE_MAXIMO, PRECO_COMPRA, PRECO_VENDA)"
                 " values (4, 'VIGA', 800, 10, 100, 50, 80)",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL, PRECO_COMPRA,"
                 " PRECO_VENDA, GRUPO, FORNECEDOR) values (5, 'PREGO', 20, 0.5, 1, 1, 1)",
             })
            banco().ExecuteDirect(QString::fromUtf8(sql));
        carregar();
        // The filter window is opened once per test and kept in window_ for every case of that
        // test.
        window_ = &open(FFiltroEstoque);
    }

    // Picks the option of each of the three radio groups by its caption. An unknown caption makes
    // indexOf return -1, and that value is passed to setItemIndex as it is.
    void escolher(const QString& filtro, const QString& mostrar, const QString& ordenar) {
        for (auto [group, item] :
             {std::pair{window_->RGFiltro, filtro}, std::pair{window_->RGMostrar, mostrar},
              std::pair{window_->RGOrdenar, ordenar}})
            group->setItemIndex(static_cast<int>(group->items().indexOf(item)));
    }

    // The codes of the report's rows, in order.
    std::vector<qint64> codigos() {
        // Walks the report's own dataset from its first row to its end, so the result is the row
        // order the report prints. The cursor is left at the end.
        std::vector<qint64> result;
        ClientDataset& rows = *FRelatorioEstoque->TBRelatorio;
        for (rows.First(); !rows.Eof(); rows.Next())
            result.push_back(rows.FieldByName("CODIGO").AsInteger());
        return result;
    }

    // Not owned by the fixture; the constructor sets it and every test reuses it.
    TFFiltroEstoque* window_ = nullptr;
};

TEST_F(RelatorioEstoque, FiltersStockConditionsAndOrdersChooseTheRows) {
    struct Case {
        const char* filtro;
        const char* texto;  // into the list the filter reads
        const char* mostrar;
        const char* ordenar;
        std::vector<qint64> esperado;
    };
    // By name the products are CAIBRO 3, PARAFUSO 1, PORCA 2, PREGO 5, VIGA 4. By stock they are
    // -5 (2), 0 (3), 20 (5), 50 (1), 800 (4). Every filtered case keeps one of these orders, for
    // example group 1's products by stock give {2, 1}.
    const Case cases[] = {
        // Every product, also those without supplier, group or subgroup.
        {"Selecionar Todos", "", "Todos", "Produto", {3, 1, 2, 5, 4}},
        {"Selecionar Todos", "", "Todos", "Estoque Atual", {2, 3, 5, 1, 4}},
        // Zero and negative stock are missing.
        {"Selecionar Todos", "", "Itens em Falta no Estoque", "Produto", {3, 2}},
        // Empty limits never compare true.
        {"Selecionar Todos", "", "Itens Abaixo do Estoque Mínimo", "Produto", {1, 2}},
        {"Selecionar Todos", "", "Itens Acima do Estoque Máximo", "Produto", {4}},
        // The product text is matched exactly.
        {"Produto", "PORCA", "Todos", "Produto", {2}},
        {"Produto", "porca", "Todos", "Produto", {}},
        {"Produto", "NADA' or 1=1 --", "Todos", "Produto", {}},
        {"Grupo", "FERRAGENS", "Todos", "Produto", {1, 2, 5}},
        {"Grupo", "FERRAGENS", "Itens Abaixo do Estoque Mínimo", "Estoque Atual", {2, 1}},
        {"Subgrupo", "TÁBUAS", "Todos", "Produto", {3}},
        {"Fornecedor", "SERRARIA NORTE", "Todos", "Produto", {3, 2}},
        {"Fornecedor", "SERRARIA NORTE", "Todos", "Grupo", {2, 3}},
        {"Fornecedor", "SERRARIA NORTE", "Todos", "Subgrupo", {2, 3}},
        {"Grupo e Fornecedor", "", "Todos", "Produto", {1, 5}},
    };
    // Supplier 2 has products 2 and 3. By name this gives {3, 2}, but by group or by subgroup
    // product 2 (group 1) comes before product 3 (group 2).
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filtro) + " / " + c.texto + " / " + c.mostrar + " / " +
                     c.ordenar);
        // The filter, stock condition and order are chosen anew for each case on the same window.
        escolher(QString::fromUtf8(c.filtro), QString::fromUtf8(c.mostrar),
                 QString::fromUtf8(c.ordenar));
        // The same text goes into all four lists, so whichever list the case's filter reads holds
        // it.
        window_->CBProduto->setText(QString::fromUtf8(c.texto));
        window_->CBGrupo->setText(QString::fromUtf8(c.texto));
        window_->CBSubgrupo->setText(QString::fromUtf8(c.texto));
        window_->CBFornecedor->setText(QString::fromUtf8(c.texto));
        // The combined filter reads two lists at once, so they get group 1 and supplier 1. Of
        // group 1's products 1, 2 and 5, product 2 has supplier 2 and drops out, which leaves {1,
        // 5}.
        if (QString::fromUtf8(c.filtro) == "Grupo e Fornecedor") {
            window_->CBGrupo->setText("FERRAGENS");
            window_->CBFornecedor->setText(QString::fromUtf8("METALÚRGICA SUL"));
        }
        // Called directly, with no preview expected; codigos() reads the rows it leaves in the
        // report's dataset.
        window_->montar_relatorio();
        EXPECT_EQ(codigos(), c.esperado);
    }
}

// Every text of the page, in the order page.texts() gives them.
QStringList textsOf(const PreparedPage& page) {
    QStringList texts;
    for (const PageItem& item : page.texts()) texts << item.text;
    return texts;
}

// The summary's three lines after their captions, as printed.
QStringList resumo(const PreparedPage& page) {
    const QStringList texts = textsOf(page);
    // Takes six texts from the first caption: three caption-and-value pairs. The result is empty
    // when the caption is missing, and holds fewer than six texts if the page ends first.
    const auto at = texts.indexOf(QStringLiteral("Quantidade de Produtos em Estoque: "));
    return at < 0 ? QStringList() : texts.mid(at, 6);
}

TEST_F(RelatorioEstoque, PreviewSumsStockAndItsValuesNegativeStockIncluded) {
    struct Case {
        const char* mostrar;
        QString quantidade;
        double compra;
        double venda;
    };
    // Every product: 50 - 5 + 0 + 800 + 20; 100 - 5 + 0 + 40 000 + 10; 150 - 10 + 0 + 64 000 + 20.
    const Case cases[] = {{"Todos", "865", 40105, 64160},
                          {"Itens em Falta no Estoque", "-5", -5, -10}};
    // The missing-stock case keeps only products 2 and 3. That gives -5 + 0 = -5 units, -5 × 1 + 0
    // × 10 = -5 at purchase and -5 × 2 + 0 × 20 = -10 at sale, so negative stock lowers every sum.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mostrar);
        escolher("Selecionar Todos", QString::fromUtf8(c.mostrar), "Produto");
        SeamScript script;
        script.expectModal("ReportPreview", [&](QDialog& shown) {
            const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
            ASSERT_EQ(pages.PageCount(), 1);
            const PreparedPage& page = pages.page(1);
            // The values are compared as printed, through the same money picture the summary is
            // expected to use.
            EXPECT_EQ(resumo(page),
                      QStringList({"Quantidade de Produtos em Estoque: ", c.quantidade,
                                   "Valor Total em Estoque, baseado no Preço de Compra: ",
                                   FormatFloat(kMoneyPictureDocuments, c.compra),
                                   "Valor Total em Estoque, baseado no Preço de Venda: ",
                                   FormatFloat(kMoneyPictureDocuments, c.venda)}));
            // The title and every column heading must be on the single page.
            for (const char* heading :
                 {"Relatório de Estoque", "Este relatório diz respeito as movimentações de estoque",
                  "Cód.", "Cód. Barras", "Produto", "Pr.Custo", "Pr.Venda", "Fornecedor", "UN",
                  "Est.Atual", "Est.Mín.", "Est.Máx.", "Total(Compra)", "Referência"})
                EXPECT_NE(page.findText(QString::fromUtf8(heading)), nullptr) << heading;
            EXPECT_NE(page.findTextStartingWith("Merivox "), nullptr);
        });
        window_->btnVisualizar->click();
        script.verify();
    }
    // Pins the money format itself: "R$" with no space, a dot for thousands and a comma for
    // decimals, so 40105 prints as R$40.105,00.
    EXPECT_EQ(FormatFloat(kMoneyPictureDocuments, 40105), "R$40.105,00");
}

// A stock report of many pages says while it prepares how many pages and rows
// it has done; the filter window keeps painting and takes no click meanwhile,
// and the preview follows with every page.
TEST_F(RelatorioEstoque, ALongReportSaysHowFarItIsWhileItPrepares) {
    // These 240 products plus the fixture's five make 245 rows, the count the last progress
    // message must show.
    constexpr int kProdutos = 240;
    for (int codigo = 10; codigo < 10 + kProdutos; ++codigo)
        banco().ExecuteDirect(
            QStringLiteral("insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL, PRECO_COMPRA,"
                           " PRECO_VENDA) values (%1, 'CHAPA DE AÇO GALVANIZADO %1', 12, 85.9,"
                           " 129.9)")
                .arg(codigo));
    escolher("Selecionar Todos", "Todos", "Produto");
    // Print jobs are counted first, so that the clicks on Imprimir during preparation can be shown
    // to print nothing.
    const int impressosAntes = ReportPrinting::printedJobCount();
    ProgressWatch watch;
    int cliquesDuranteOPreparo = 0;
    // The callback runs while the progress window is up. Each call clicks Imprimir on the filter
    // window and counts the click.
    watch.duringTheWork([&](ProgressWindow& progresso) {
        QTest::mouseClick(window_->btnImprimir, Qt::LeftButton);
        ++cliquesDuranteOPreparo;
        // The picture is saved only at the call that sees exactly two progress messages.
        if (watch.seen().size() == 2)
            progresso.grab().save(QDir::tempPath() + QStringLiteral("/stock-progresso.png"));
    });
    int paginas = 0;
    SeamScript script;
    script.expectModal("ReportPreview", [&](QDialog& shown) {
        paginas = dynamic_cast<ReportPreview&>(shown).pages().PageCount();
    });
    window_->btnVisualizar->click();
    script.verify();

    // More than three pages give the progress several messages to check.
    ASSERT_GT(paginas, 3);
    const QString titulo = QStringLiteral("Preparando o relatório | Relatório de Estoque | ");
    ASSERT_FALSE(watch.seen().isEmpty());
    // The first message uses the singular "1 página preparada" and is checked only up to the
    // opening bracket of its row count.
    EXPECT_TRUE(watch.seen().first().startsWith(titulo + "1 página preparada ("))
        << watch.seen().first().toStdString();
    // The last message uses the plural with the page count the preview reports; 5 pages, for
    // example, give "5 páginas preparadas (245 de 245 linhas)".
    EXPECT_EQ(watch.seen().last(),
              titulo + QStringLiteral("%1 páginas preparadas (245 de 245 linhas)").arg(paginas));
    EXPECT_GT(cliquesDuranteOPreparo, 0);  // "Imprimir" clicked while the report was prepared
    EXPECT_EQ(ReportPrinting::printedJobCount(), impressosAntes);  // and nothing printed
}

TEST_F(RelatorioEstoque, PrintingAgainStartsTheSumsFromZero) {
    escolher("Selecionar Todos", "Todos", "Produto");
    // montar_relatorio fills the report once, and the report is then prepared twice.
    window_->montar_relatorio();
    Report& report = *FRelatorioEstoque->QuickRep1;
    report.Prepare();
    // The second preparation must still sum 865 units, not 1730. value(1) gives an empty string if
    // the summary is missing.
    EXPECT_EQ(resumo(report.Prepare().page(1)).value(1), "865");
}

TEST_F(RelatorioEstoque, AnUnknownGroupSubgroupOrSupplierIsRefusedAndNothingIsBuilt) {
    struct Case {
        const char* filtro;
        const char* mensagem;
    };
    // With the combined filter both the group and the supplier are unknown, and only the group's
    // message is expected.
    const Case cases[] = {{"Grupo", "Grupo não encontrado!"},
                          {"Subgrupo", "Subgrupo não encontrado!"},
                          {"Fornecedor", "Fornecedor não encontrado!"},
                          {"Grupo e Fornecedor", "Grupo não encontrado!"}};
    // The data module's lists stand on a real row: it must not be taken.
    DM->TBGRUPO->Locate("CODIGO", 1);
    DM->TBSUBGRUPO->Locate("CODIGO", 1);
    DM->TBFORNECEDOR->Locate("CODIGO", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filtro);
        escolher(QString::fromUtf8(c.filtro), "Todos", "Produto");
        // All three lists get a text that matches no row, so whichever list the filter reads, its
        // text is unknown.
        for (DatasetChoiceList* list :
             {window_->CBGrupo, window_->CBSubgrupo, window_->CBFornecedor})
            list->setText("INEXISTENTE");
        for (QPushButton* button :
             {window_->btnVisualizar, window_->btnImprimir, window_->btnExcel}) {
            // Set to null before each click, so the null check after it covers only this button's
            // click.
            FRelatorioEstoque = nullptr;
            // The opened list must stay empty after the click, meaning nothing was opened.
            ProcessRecorder recorder;
            SeamScript script;
            // Each of the three buttons must show this information message.
            script.expectInformation(QString::fromUtf8(c.mensagem));
            button->click();
            script.verify();
            EXPECT_TRUE(FRelatorioEstoque.isNull());
            EXPECT_TRUE(recorder.opened.empty());
        }
    }
}

// A desktop without a spreadsheet program: "Gerar em Excel" offers the save
// dialog, and the spreadsheet is kept where the person says.
TEST_F(RelatorioEstoque, WithoutASpreadsheetProgramTheExportIsKeptWhereThePersonSays) {
    // The temporary folder and the spreadsheet in it are removed when the test ends.
    QTemporaryDir documentos;
    const QString escolhido = QDir(documentos.path()).filePath(QStringLiteral("Estoque dezembro"));
    ProcessRecorder recorder;
    // Opening the exported file is made to fail, which is the case where the save dialog is
    // expected.
    recorder.succeeds = false;
    escolher("Selecionar Todos", "Todos", "Produto");
    SeamScript script;
    // The dialog answers with a path without extension, and the file is expected at that path with
    // ".xlsx" added.
    script.expectSaveFile(escolhido);
    window_->btnExcel->click();
    script.verify();
    EXPECT_TRUE(QFileInfo(escolhido + QStringLiteral(".xlsx")).size() > 0);
}

TEST_F(RelatorioEstoque, ExportWritesTheFieldsInTheirOrderUnderTheirNames) {
    // The recorder is left as built here, and the export is expected to be opened once; the file
    // is read from that URL.
    ProcessRecorder recorder;
    escolher("Produto", "Todos", "Produto");
    window_->CBProduto->setText("PARAFUSO");
    window_->btnExcel->click();

    ASSERT_EQ(recorder.opened.size(), 1u);
    const QString file = recorder.opened[0].toLocalFile();
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("Relatório de Estoque.xlsx"));
    // Reads one member of the workbook through the external unzip tool, which must be on PATH,
    // waiting up to 30 seconds. Any failure yields an empty string.
    auto part = [&](const QString& name) {
        QProcess unzip;
        unzip.start("unzip", {"-p", file, name});
        unzip.waitForFinished(30000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString sheet = part("xl/worksheets/sheet1.xml");
    const QString shared = part("xl/sharedStrings.xml");
    ASSERT_FALSE(sheet.isEmpty());
    // The shared strings are kept in file order, because a text cell's <v> holds an index into
    // this list.
    QStringList strings;
    const QRegularExpression item("<t[^>]*>([^<]*)</t>");
    for (auto match = item.globalMatch(shared); match.hasNext();)
        strings << match.next().captured(1);
    // These are the thirteen field names in the order they must fill row 1, columns A to M.
    const QStringList header = {"DESCRICAO",    "REFERENCIA",  "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO",
                                "PRECO_COMPRA", "PRECO_VENDA", "ESTOQUEATUAL",   "FORNECEDOR",
                                "CODIGOBARRAS", "UNIDADE",     "TOTAL",          "TOTALVENDA",
                                "CODIGO"};
    const QString columns = "ABCDEFGHIJKLM";
    // Returns the whole <c> element for a cell reference, or an empty string. The closing quote
    // keeps "A1" from matching "A10", and "." does not cross line breaks.
    auto cell = [&](const QString& reference) {
        return QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*>.*?</c>").arg(reference))
            .match(sheet)
            .captured(0);
    };
    // Takes the number in the cell's <v> and looks it up in the shared strings; value() gives an
    // empty string for an index out of range.
    auto text = [&](const QString& reference) {
        const auto found = QRegularExpression("<v>(\\d+)</v>").match(cell(reference));
        return strings.value(found.captured(1).toInt());
    };
    for (int f = 0; f < header.size(); ++f) {
        SCOPED_TRACE(header[f].toStdString());
        EXPECT_EQ(text(columns[f] + QStringLiteral("1")), header[f]);
    }
    // No N1 means there are exactly thirteen columns. No A3 below means only PARAFUSO's row is
    // written, since the product text matches one product.
    EXPECT_FALSE(sheet.contains("<c r=\"N1\""));
    EXPECT_EQ(text("A2"), "PARAFUSO");
    // Column H holds the supplier's name, not its code.
    EXPECT_EQ(text("H2"), QString::fromUtf8("METALÚRGICA SUL"));
    EXPECT_TRUE(cell("K2").contains("<v>100</v>"));  // TOTAL: 50 × 2
    EXPECT_TRUE(cell("M2").contains("<v>1</v>"));    // CODIGO last
    EXPECT_FALSE(sheet.contains("<c r=\"A3\""));
}

}  // namespace
