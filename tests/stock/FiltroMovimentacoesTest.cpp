// The movement reports driven as the person does: the presets of the main
// window and of the movement consult, the choices of the filter, the prepared
// pages over movements of every origin, and the spreadsheet.
#include <QAction>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/UMenu.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPrinting.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Processes.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "stock/UConsultaMovimentacoes.h"
#include "stock/UFiltroMovimentacoes.h"
#include "stock/URelatorioMovimentacoes.h"
#include "tests/report/PdfTools.h"
#include "tests/report/XlsxTools.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// The colour of every second detail row, starting with the second, and of that row's texts; the
// everything test expects white and this colour to alternate across the six March rows.
const QColor kCream(255, 251, 240);
const QString kMesa = QStringLiteral("MESA DE JANTAR EM CARVALHO MACIÇO 8 LUGARES");
const QString kArmario = QStringLiteral("ARMÁRIO DE COZINHA EM MDF BRANCO 4 PORTAS");
// The only supplier, code 5. Movements 1, 5 and 7 name it, so the supplier filter finds 1 and 5 in
// March, and the printed PDF is searched for the start of this name.
const QString kMadeireira = QStringLiteral("MADEIREIRA SÃO JOÃO DO PARANÁ LTDA");
// The only client, code 7, so it is the first and only item of the client list. Movements 2 and 4
// name it, and both are ARMÁRIO, so client with MESA matches nothing.
const QString kJoao = QStringLiteral("JOÃO CARLOS DA SILVA PEREIRA");

// Movements of March 2024, one of every origin, and one of April:
//   1 entry window (MESA, supplier), 2 exit window (ARMÁRIO, client),
//   3 product window's manual exit (MESA, -3), 4 sale (ARMÁRIO, client),
//   5 purchase (MESA, supplier), 6 production (ARMÁRIO), 7 April (MESA).
// The product codes go against the descriptions' order: MESA is 10, ARMÁRIO 20.
class Movimentacoes : public StockFixture {
  protected:
    // The clock is fixed at 15 March 2024, so the filter opens on 01/03/2024 to 31/03/2024. That
    // period keeps movements 1 to 6 and leaves movement 7, of April, out.
    Movimentacoes() : clock_(QDate(2024, 3, 15)) {
        produto(10, kMesa, 0, 0, 0, 80, 120);
        produto(20, kArmario);
        // Codes 5 and 7 are the ones the movements' FORNECEDOR and CLIENTE columns point at. The
        // Fornecedor/Cliente column and the filters show these names.
        banco().ExecuteDirect(
            QStringLiteral("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (5, '%1')")
                .arg(kMadeireira));
        banco().ExecuteDirect(
            QStringLiteral("insert into TCLIENTE (CODIGO, NOME) values (7, '%1')").arg(kJoao));
        // The company row's name is what the report header prints after "Empresa: ".
        banco().ExecuteDirect(
            "update TEMPRESA set RAZAO_SOCIAL = 'MÓVEIS VERTEXA LTDA', CIDADE = 'CURITIBA'");
        // 10 units at 80 make the 800 of "R$ 800,00". This is the only March movement with a time,
        // the 08:30:00 on the page. Ordered by date, it is row 2 of the spreadsheet.
        movimento(1, "ENTRADA", 10, 10, QDate(2024, 3, 1),
                  {{"PRECO_UNITARIO", 80},
                   {"PRECO_TOTAL", 800},
                   {"FORNECEDOR", 5},
                   {"NOTA_COMPRA", "123"},
                   {"HORARIO", QTime(8, 30)}});
        movimento(2, "SAIDA", 20, 2, QDate(2024, 3, 2),
                  {{"PRECO_UNITARIO", 150},
                   {"PRECO_TOTAL", 300},
                   {"CLIENTE", 7},
                   {"HORARIO", QTime(14, 0)}});
        // The negative quantity and total are summed as they are. Totals give 800 + 300 - 360 +
        // 200 + 350 + 200 = 1490 ("R$1.490,00"). Quantities give 10 + 2 - 3 + 1 + 5 + 4 = 19.
        movimento(3, "SAIDA", 10, -3, QDate(2024, 3, 3),
                  {{"PRECO_UNITARIO", 120},
                   {"PRECO_TOTAL", -360},
                   {"OBSERVACAO", "Alteração de Estoque manual feita pelo usuário!"}});
        // With the date order, this sale is spreadsheet row 5, so its VENDA 41 sits in P5. Its
        // note 555 is also one of the texts expected on the page.
        movimento(4, "SAIDA", 20, 1, QDate(2024, 3, 4),
                  {{"PRECO_UNITARIO", 200},
                   {"PRECO_TOTAL", 200},
                   {"CLIENTE", 7},
                   {"VENDA", 41},
                   {"NOTA_COMPRA", "555"},
                   {"OBSERVACAO", "Venda - 41 Nota 555"}});
        movimento(5, "ENTRADA", 10, 5, QDate(2024, 3, 5),
                  {{"PRECO_UNITARIO", 70},
                   {"PRECO_TOTAL", 350},
                   {"FORNECEDOR", 5},
                   {"COMPRA", 9},
                   {"NOTA_COMPRA", "777"},
                   {"OBSERVACAO", "Compra - 9 Nota 777"}});
        // It has neither supplier nor client, so no supplier or client filter keeps it, though
        // Entradas does.
        movimento(6, "ENTRADA", 20, 4, QDate(2024, 3, 6),
                  {{"PRECO_UNITARIO", 50},
                   {"PRECO_TOTAL", 200},
                   {"ITEM_ORDEM_PRODUCAO", 3},
                   {"DESC_PRODUTO", kArmario},
                   {"OBSERVACAO", "Produto Fabricado na Ordem de Produção Código: 2"}});
        // It has the supplier but lies outside the default period, so "01/04/2024" must not
        // appear. It is also absent from the supplier filter's rows.
        movimento(7, "ENTRADA", 10, 1, QDate(2024, 4, 1), {{"PRECO_TOTAL", 80}, {"FORNECEDOR", 5}});
        carregar();
    }

    // Opens the filter window through the fixture and returns it; each test starts from here.
    TFFiltroMovimentacoes& abrir() { return open(FFiltroMovimentacoes); }

    // The codes of the rows the last preparation read, in their order.
    static QList<qint64> linhasDoRelatorio() {
        QList<qint64> codigos;
        ClientDataset& rows = *FRelatorioMovimentacoes->TBRelatorio;
        // Reads from the first record to Eof, so the codes come in the order the report's dataset
        // holds them. The cursor is left past the last row.
        for (rows.First(); !rows.Eof(); rows.Next())
            codigos << rows.FieldByName("CODIGO").AsInteger();
        return codigos;
    }

    // Previews and hands the pages to `check`.
    static void visualizar(TFFiltroMovimentacoes& w, SeamScript& script,
                           const std::function<void(const PreparedReport&)>& check) {
        // The expectation is set before the click because the preview is shown modally inside it.
        // `check` runs while the dialog is up, against its prepared pages.
        script.expectModal("ReportPreview", [&](QDialog& shown) {
            check(dynamic_cast<ReportPreview&>(shown).pages());
        });
        w.btnVisualizar->click();
        // Checks the script's expectations once the click has returned.
        script.verify();
    }

    FixedClock clock_;
};

QStringList textsOf(const PreparedPage& page) {
    QStringList texts;
    for (const PageItem& item : page.texts()) texts << item.text;
    return texts;
}

// The texts of the detail rows in one column (by its heading's left edge), top to bottom.
QStringList columnTexts(const PreparedPage& page, const QString& heading) {
    // A heading missing from the page gives an empty list rather than a failure.
    const PageItem* title = page.findText(heading);
    QStringList texts;
    if (!title)
        return texts;
    std::vector<QRectF> rows;
    // Only the detail bands count as rows, so header, title and footer texts are left out.
    for (const PageItem& band : page.itemsOfKind(PageItem::Kind::Band))
        if (band.name == "QRBandDetalhe")
            rows.push_back(band.rect);
    for (const PageItem& item : page.texts()) {
        // A text belongs to a row when its centre lies inside one of the detail bands.
        const bool inRow = std::any_of(rows.begin(), rows.end(), [&](const QRectF& row) {
            return row.contains(item.rect.center());
        });
        // Keeps texts whose left edge is within one unit of the heading's, so only that column is
        // collected.
        if (inRow && qAbs(item.rect.left() - title->rect.left()) < 1)
            texts << item.text;
    }
    return texts;
}

TEST_F(Movimentacoes, EachPresetOpensTheFilterWithItsChoicesAndCaption) {
    const struct {
        const char* item;
        const char* relatorio;
        const char* filtro;
        const char* caption;
    } presets[] = {
        {"Relatório de Movimentações", "Entradas e Saídas", "Selecionar tudo",
         "Relatório de Movimentações no Estoque"},
        {"Relatório de Entradas", "Entradas", "Selecionar tudo", "Relatório de Entradas"},
        {"Relatório de Saídas", "Saídas", "Selecionar tudo", "Relatório de Saídas"},
        {"Relatório de Clientes", "Saídas", "Cliente", "Relatório de Clientes"},
        {"Relatório de Fornecedores", "Entradas", "Fornecedor", "Relatório de Fornecedores"},
        {"Relatório de Produtos", "Entradas e Saídas", "Produto", "Relatório de Produtos"},
        {"Relatório de Grupos", "Entradas e Saídas", "Selecionar tudo", "Relatório de Grupos"},
        {"Relatório de Subgrupos", "Entradas e Saídas", "Selecionar tudo",
         "Relatório de Subgrupos"},
    };
    // Shared by the menu presets and the consult's button, which must open the same filter with
    // the same lists and period. Only the choices and caption vary.
    auto expectChoices = [](QDialog& shown, const char* relatorio, const char* filtro,
                            const char* caption) {
        auto& w = dynamic_cast<TFFiltroMovimentacoes&>(shown);
        // Every preset shows the one global filter window, not a copy of it.
        EXPECT_EQ(&w, FFiltroMovimentacoes.data());
        EXPECT_EQ(w.RGRelatorio->Value(), QString::fromUtf8(relatorio));
        EXPECT_EQ(w.RGFiltro->Value(), QString::fromUtf8(filtro));
        EXPECT_EQ(w.RGOrdenar->Value(), "Produto");
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(caption));
        // The lists are filled and the period is the current month.
        EXPECT_EQ(w.CBProduto->count(), 2);
        EXPECT_EQ(w.CBCliente->itemText(0), kJoao);
        EXPECT_EQ(w.txtDataInicial->Text(), "01/03/2024");
        EXPECT_EQ(w.txtDataFinal->Text(), "31/03/2024");
    };
    {
        TFMenu menu;
        // The global points at this menu only while the block runs. It is cleared before the menu
        // is destroyed at the block's end, so it never points at a destroyed menu.
        FMenu = &menu;
        menu.show();
        for (const auto& preset : presets) {
            SCOPED_TRACE(preset.item);
            // A fresh script for each preset, so each menu item must show exactly one filter.
            SeamScript script;
            script.expectModal("TFFiltroMovimentacoes", [&](QDialog& shown) {
                expectChoices(shown, preset.relatorio, preset.filtro, preset.caption);
            });
            menu.item(QString::fromUtf8(preset.item))->trigger();
            script.verify();
        }
        menu.hide();
        FMenu = nullptr;
    }
    SCOPED_TRACE("the consult's print button");
    TFConsultaMovimentacoes& consulta = open(FConsultaMovimentacoes);
    ASSERT_TRUE(consulta.btnImprimir->isEnabled());
    SeamScript script;
    script.expectModal("TFFiltroMovimentacoes", [&](QDialog& shown) {
        expectChoices(shown, "Entradas e Saídas", "Selecionar tudo",
                      "Relatório de Movimentações no Estoque");
        // Opened from the consult, the filter is a child of the consult window.
        EXPECT_EQ(shown.parent(), &consulta);
    });
    consulta.btnImprimir->click();
    script.verify();
}

TEST_F(Movimentacoes, EverythingOfThePeriodListsEveryOriginStripedWithItsSums) {
    TFFiltroMovimentacoes& w = abrir();
    SeamScript script;
    visualizar(w, script, [](const PreparedReport& pages) {
        // Six rows fit on a single page.
        ASSERT_EQ(pages.PageCount(), 1);
        const PreparedPage& page = pages.page(1);
        const QStringList texts = textsOf(page);
        for (const QString& expected :
             {QStringLiteral("Relatório de Movimentações do Estoque"),
              QStringLiteral("Este relatório diz respeito a todas as movimentações de estoque "
                             "registradas no sistema."),
              QStringLiteral("no período de 01/03/2024 à 31/03/2024"), QStringLiteral("Empresa: "),
              QStringLiteral("MÓVEIS VERTEXA LTDA"), QStringLiteral("Código"),
              QStringLiteral("Fornecedor/Cliente"), QStringLiteral("N° Nota"), kMesa, kArmario,
              QStringLiteral("R$ 800,00"), QStringLiteral("-R$ 360,00"),
              QStringLiteral("01/03/2024"), QStringLiteral("08:30:00"), QStringLiteral("555"),
              QStringLiteral("Soma Total: "), QStringLiteral("R$1.490,00"),
              QStringLiteral("Quantidade de Produtos Movimentada: "), QStringLiteral("19")})
            EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
        // Ordered by product code (MESA is 10), April left out; exits show the
        // client and "Saída", entries the supplier and "Entrada".
        EXPECT_EQ(columnTexts(page, "Código"), QStringList({"10", "10", "10", "20", "20", "20"}));
        // Product order gives movements 1, 3, 5 then 2, 4, 6. That is entry, manual exit,
        // purchase, then exit, sale, production, read as Entrada, Saída, Entrada, Saída, Saída,
        // Entrada.
        EXPECT_EQ(columnTexts(page, "Tipo"),
                  QStringList({"Entrada", "Saída", "Entrada", "Saída", "Saída", "Entrada"}));
        // The client names movements 2 and 4, and the supplier movements 1 and 5. Movements 3 and
        // 6 show neither.
        EXPECT_EQ(columnTexts(page, "Fornecedor/Cliente").count(kJoao), 2);
        EXPECT_EQ(columnTexts(page, "Fornecedor/Cliente").count(kMadeireira), 2);
        EXPECT_FALSE(texts.contains("01/04/2024"));
        // White, then cream, the texts painted as their row.
        std::vector<QColor> stripes;
        for (const PageItem& band : page.itemsOfKind(PageItem::Kind::Band))
            if (band.name == "QRBandDetalhe")
                stripes.push_back(band.color);
        const QColor white(Qt::white);
        EXPECT_EQ(stripes, std::vector<QColor>({white, kCream, white, kCream, white, kCream}));
        EXPECT_EQ(page.findText("Saída")->color, kCream);
        // This report's footer shows no version.
        EXPECT_EQ(page.findTextStartingWith("Merivox"), nullptr);
    });
    // Printed from the preview, the report is prepared again with the same sums.
    const PreparedPage& again = FRelatorioMovimentacoes->QuickRep1->Prepare().page(1);
    EXPECT_NE(again.findText("R$1.490,00"), nullptr);
    EXPECT_NE(again.findText("19"), nullptr);
    // Only the first detail band is checked; the loop stops there.
    for (const PageItem& band : again.itemsOfKind(PageItem::Kind::Band))
        if (band.name == "QRBandDetalhe") {
            EXPECT_EQ(band.color, QColor(Qt::white));
            break;
        }
}

TEST_F(Movimentacoes, ImprimirPrintsAtOnceAFreshReportEachTime) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("movimentacoes.pdf");
    // Printing goes to this PDF instead of a printer. The job count is read after opening, so only
    // this test's two clicks are counted.
    ReportPrinting::setOutputFile(pdf);
    TFFiltroMovimentacoes& w = abrir();
    const int jobs = ReportPrinting::printedJobCount();
    w.btnImprimir->click();
    // The QPointer becomes null if the first report is destroyed. The test expects it to survive,
    // owned by the filter window, and to differ from the report of the second click.
    const QPointer<TFRelatorioMovimentacoes> primeiro = FRelatorioMovimentacoes;
    w.btnImprimir->click();
    // The output file is cleared before any ASSERT can return early, so later tests do not print
    // into this directory.
    ReportPrinting::setOutputFile(QString());
    EXPECT_EQ(ReportPrinting::printedJobCount(), jobs + 2);
    ASSERT_NE(primeiro.data(), nullptr);
    EXPECT_NE(primeiro.data(), FRelatorioMovimentacoes.data());
    EXPECT_EQ(primeiro->parent(), &w);
    // The PDF's text is only checked where the PDF tools are installed.
    if (pdfToolsPresent()) {
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("R$1.490,00"));
        EXPECT_TRUE(text.contains("MADEIREIRA SÃO")) << text.toStdString();
    }
}

// Saídas by Valor orders the totals -360, 200, 300, giving movements 3, 4, 2. Both types for MESA
// give 1, 3, 5. The supplier in March gives 1 and 5. The client with MESA gives nothing.
TEST_F(Movimentacoes, TheChoicesNarrowTheRowsAndSayWhatTheyAreOf) {
    const QString de = QStringLiteral("Este relatório diz respeito as movimentações de estoque");
    const struct {
        const char* relatorio;
        const char* filtro;
        const char* ordem;
        bool produto;  // MESA chosen
        bool partes;   // the supplier and the client chosen
        QList<qint64> linhas;
        QString explicacao;
        const char* titulo;
    } casos[] = {
        {"Entradas",
         "Selecionar tudo",
         "Data",
         false,
         false,
         {1, 5, 6},
         {},
         "Relatório de Entradas"},
        {"Saídas", "Selecionar tudo", "Valor", false, false, {3, 4, 2}, {}, "Relatório de Saídas"},
        {"Entradas e Saídas",
         "Produto",
         "Data",
         true,
         false,
         {1, 3, 5},
         de + " do produto " + kMesa,
         "Relatório de Movimentações do Estoque"},
        {"Entradas e Saídas",
         "Fornecedor",
         "Data",
         false,
         true,
         {1, 5},
         de + " do fornecedor " + kMadeireira,
         "Relatório de Movimentações do Estoque"},
        {"Saídas",
         "Cliente",
         "Data",
         false,
         true,
         {2, 4},
         de + " do cliente " + kJoao,
         "Relatório de Saídas"},
        {"Entradas",
         "Fornecedor e Produto",
         "Data",
         true,
         true,
         {1, 5},
         de + " do fornecedor " + kMadeireira + " e do produto " + kMesa,
         "Relatório de Entradas"},
        {"Entradas e Saídas",
         "Cliente e Produto",
         "Data",
         true,
         true,
         {},
         de + " do cliente " + kJoao + " e do produto " + kMesa,
         "Relatório de Movimentações do Estoque"},
    };
    TFFiltroMovimentacoes& w = abrir();
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.filtro) + " / " + caso.relatorio);
        // Each choice is made by the index of its caption, so a caption not in a group gives -1.
        w.RGRelatorio->choose(w.RGRelatorio->items().indexOf(QString::fromUtf8(caso.relatorio)));
        w.RGFiltro->choose(w.RGFiltro->items().indexOf(QString::fromUtf8(caso.filtro)));
        w.RGOrdenar->choose(w.RGOrdenar->items().indexOf(QString::fromUtf8(caso.ordem)));
        // All three boxes are set in every case, and emptied when not chosen, so a previous case's
        // text cannot narrow this one.
        w.CBProduto->setText(caso.produto ? kMesa : QString());
        w.CBFornecedor->setText(caso.partes ? kMadeireira : QString());
        w.CBCliente->setText(caso.partes ? kJoao : QString());
        // Builds the report without previewing it. The rows, explanation and title are read
        // straight from the report's dataset and labels.
        w.montar_relatorio();
        EXPECT_EQ(linhasDoRelatorio(), caso.linhas);
        // An empty expected explanation stands for the text of a report of every movement.
        const QString explicacao =
            caso.explicacao.isEmpty()
                ? QStringLiteral(
                      "Este relatório diz respeito a todas as movimentações de estoque "
                      "registradas no sistema.")
                : caso.explicacao;
        EXPECT_EQ(FRelatorioMovimentacoes->Explicacao->Caption(), explicacao);
        // With both types the title reads "do Estoque", unlike the window caption's "no Estoque".
        EXPECT_EQ(FRelatorioMovimentacoes->Titulo->Caption(), QString::fromUtf8(caso.titulo));
    }
}

TEST_F(Movimentacoes, AChoiceNotMadeIsSaidMatchesNothingAndClosesTheWindow) {
    const struct {
        const char* filtro;
        const char* mensagem;
    } casos[] = {
        {"Produto", "Produto não encontrado!"},
        {"Fornecedor", "Fornecedor não encontrado!"},
        {"Cliente e Produto", "Cliente não encontrado!"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.filtro);
        TFFiltroMovimentacoes& w = abrir();
        w.RGFiltro->choose(w.RGFiltro->items().indexOf(QString::fromUtf8(caso.filtro)));
        // For "Cliente e Produto" the product is filled, so the message is the one about the
        // missing client.
        w.CBProduto->setText(QString::fromUtf8(caso.filtro) == "Cliente e Produto" ? kMesa
                                                                                   : QString());
        SeamScript script;
        // The information box is expected before the preview that follows it.
        script.expectInformation(QString::fromUtf8(caso.mensagem));
        visualizar(w, script, [](const PreparedReport& pages) {
            ASSERT_EQ(pages.PageCount(), 1);
            EXPECT_EQ(columnTexts(pages.page(1), "Código"), QStringList());
            // An empty report still prints its sums, as R$0,00 and 0.
            EXPECT_NE(pages.page(1).findText("R$0,00"), nullptr);
            EXPECT_NE(pages.page(1).findText("0"), nullptr);
        });
        // After a choice left empty, the window is closed once the preview ends.
        EXPECT_FALSE(w.isVisible());
    }
    // A choice that is found keeps the window open.
    TFFiltroMovimentacoes& w = abrir();
    w.RGFiltro->choose(0);
    w.CBProduto->setText(kArmario);
    SeamScript script;
    visualizar(w, script, [](const PreparedReport&) {});
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Movimentacoes, ADateThatIsNoneStopsBeforeAnyReport) {
    TFFiltroMovimentacoes& w = abrir();
    // 31 February does not exist, so the click stops at an error box. No report is created and the
    // window stays open.
    w.txtDataFinal->setText("31/02/2024");
    SeamScript script;
    script.expectErrorContaining("não é uma data válida");
    w.btnVisualizar->click();
    script.verify();
    EXPECT_EQ(FRelatorioMovimentacoes.data(), nullptr);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Movimentacoes, TheSpreadsheetHoldsTheTwentyFieldsTyped) {
    TFFiltroMovimentacoes& w = abrir();
    // Date order puts movement 1 in row 2 and the sale in row 5.
    w.RGOrdenar->choose(3);  // Data
    // Records the file the click would open instead of launching it; exactly one is expected.
    ProcessRecorder recorder;
    w.btnExcel->click();
    ASSERT_EQ(recorder.opened.size(), 1u);
    const QString file = recorder.opened[0].toLocalFile();
    EXPECT_EQ(QFileInfo(file).fileName(), "Relatório de Movimentações.xlsx");
    const QString sheet = xlsxPart(file, "xl/worksheets/sheet1.xml");
    const QString shared = xlsxPart(file, "xl/sharedStrings.xml");
    QStringList strings;
    // The shared strings are read in order, so a cell's index points into this list.
    const QRegularExpression item("<t[^>]*>([^<]*)</t>");
    for (auto match = item.globalMatch(shared); match.hasNext();)
        strings << match.next().captured(1);
    const QStringList header = {"CODIGO",     "PRODUTO",        "GRUPO",        "SUBGRUPO",
                                "QUANTIDADE", "PRECO_UNITARIO", "PRECO_TOTAL",  "FORNECEDOR",
                                "DATA",       "HORARIO",        "CLIENTE",      "NOTA_COMPRA",
                                "TIPO",       "CENTRO_CUSTO",   "OBSERVACAO",   "VENDA",
                                "COMPRA",     "PRODUTOS",       "FORNECEDORES", "CLIENTES"};
    // One letter per column, which covers the twenty fields, A to T.
    auto column = [](int index) { return QString(QChar('A' + index)); };
    for (int f = 0; f < header.size(); ++f) {
        const QRegularExpression cell(
            QStringLiteral("<c r=\"%1\" t=\"s\"[^>]*><v>(\\d+)</v>").arg(column(f) + "1"));
        const auto found = cell.match(sheet);
        ASSERT_TRUE(found.hasMatch()) << header[f].toStdString();
        EXPECT_EQ(strings.value(found.captured(1).toInt()), header[f]);
    }
    // No twenty-first column.
    EXPECT_TRUE(xlsxCell(sheet, "U1").isEmpty());
    // Row 2 is movement 1: numbers, a date, a time, texts; row 5 the sale.
    EXPECT_TRUE(xlsxCell(sheet, "A2").contains("<v>1</v>"));
    // A cell with no type attribute holds a number.
    EXPECT_FALSE(xlsxCell(sheet, "A2").contains("t=\""));
    EXPECT_TRUE(xlsxCell(sheet, "G2").contains("<v>800</v>"));
    // Spreadsheet day numbers count from the 1900 epoch. 1 January 2024 is 45292, and adding 31 +
    // 29 days gives 45352 for 1 March.
    EXPECT_TRUE(xlsxCell(sheet, "I2").contains("<v>45352</v>"));  // 01/03/2024
    // A time is a fraction of a day: 8.5 / 24 = 0.354166…
    EXPECT_TRUE(xlsxCell(sheet, "J2").contains("<v>0.354166"));   // 08:30
    EXPECT_TRUE(xlsxCell(sheet, "M2").contains("t=\"s\""));       // TIPO as text
    EXPECT_TRUE(xlsxCell(sheet, "R2").contains("t=\"s\""));       // the product's name
    // The products have no group, so GRUPO holds no value.
    EXPECT_TRUE(xlsxCell(sheet, "C2").isEmpty() || !xlsxCell(sheet, "C2").contains("<v>"));
    EXPECT_TRUE(xlsxCell(sheet, "P5").contains("<v>41</v>"));  // VENDA
    // Every cell holds a value and none a formula.
    EXPECT_FALSE(sheet.contains("<f>"));
    EXPECT_TRUE(w.isVisible());
}

}  // namespace
