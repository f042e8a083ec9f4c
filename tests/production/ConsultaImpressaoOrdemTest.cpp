// The production order consult and the printed order: the consult opens on
// the current calendar month (29 February of a leap year inside February),
// newest first, from the order window and the main window's menu, and hands
// back the chosen order or 0; the printed order of an order without rows
// shows its header and the three headings, and its lists come sorted.
#include <QDialog>
#include <QDir>

#include "app/UMenu.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "production/UConsultaOrdemProducacao.h"
#include "production/UImpressaoOrdemProducao.h"
#include "production/UOrdemProducao.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/SeamScript.h"

namespace {

const QString kPngFolder = QStringLiteral("/work/notes/png/i33");

// Fixture for the order consult: it inserts orders straight into the table and reads back the
// consult's list in the order the list shows it.
class ConsultaOrdens : public ProductionFixture {
  protected:
    void ordem(qint64 codigo, const QDate& data, const QString& descricao = {}) {
        // CODIGO_INTERNO is the code left-padded with zeros to seven digits, so 42 becomes
        // "0000042". An empty description becomes "ORDEM <code>".
        executar(
            "insert into TORDEM_PRODUCAO (CODIGO, CODIGO_INTERNO, DESCRICAO, DATA)"
            " values (:p0, :p1, :p2, :p3)",
            {codigo, QStringLiteral("%1").arg(codigo, 7, 10, QLatin1Char('0')),
             descricao.isEmpty() ? QStringLiteral("ORDEM %1").arg(codigo) : descricao, data});
    }
    // The codes of the consult's list, in its order.
    static QString codigos(TFConsultaOrdemProducacao& consulta) {
        QStringList lista;
        ClientDataset& list = consulta.list();
        // Walks the list from First to Eof, so it leaves the list's cursor past its last row.
        for (list.First(); !list.Eof(); list.Next()) lista << list.FieldByName("CODIGO").AsString();
        return lista.join(',');
    }
};

// Opened in any month the consult lists that month's orders, newest first;
// in a leap year the 29th of February is inside February.
TEST_F(ConsultaOrdens, OpensOnTheCurrentMonthNewestFirst) {
    // The dates sit on month edges (31 January, 1 February, 29 February, 1 March). Order 6 is in
    // February 2023, so it shows that February 2024 alone does not take it.
    ordem(1, QDate(2024, 1, 31));
    ordem(2, QDate(2024, 2, 1));
    ordem(3, QDate(2024, 2, 29));
    ordem(4, QDate(2024, 3, 1));
    ordem(5, QDate(2024, 2, 15));
    ordem(6, QDate(2023, 2, 28));
    // Each case fixes today and gives the expected date boxes and codes. For 10/02/2024 the
    // February orders come newest first: 29th (3), 15th (5), 1st (2), giving "3,5,2". April has no
    // orders, so the expected list is empty.
    const struct {
        QDate today;
        const char* inicial;
        const char* final;
        const char* codigos;
    } cases[] = {
        {QDate(2024, 2, 10), "01/02/2024", "29/02/2024", "3,5,2"},
        {QDate(2024, 1, 1), "01/01/2024", "31/01/2024", "1"},
        {QDate(2024, 3, 31), "01/03/2024", "31/03/2024", "4"},
        {QDate(2023, 2, 28), "01/02/2023", "28/02/2023", "6"},
        {QDate(2024, 4, 5), "01/04/2024", "30/04/2024", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inicial);
        // The clock is fixed inside the loop, so each opening of the consult sees that case's
        // today.
        FixedClock relogio(c.today);
        TFConsultaOrdemProducacao& consulta = open(FConsultaOrdemProducacao);
        EXPECT_EQ(consulta.windowTitle(), "Consulta de Ordens de Produção");
        EXPECT_EQ(consulta.txtDataInicial->Text(), c.inicial);
        EXPECT_EQ(consulta.txtDataFinal->Text(), c.final);
        EXPECT_EQ(codigos(consulta), c.codigos);
        consulta.close();
        // The consult is closed and deleted before the next case opens it under another clock.
        delete &consulta;
    }
}

// The order window's Consultar shows the order chosen; an empty list hands
// back 0 and the window stays on its order. The main window's menu item
// opens the consult too.
TEST_F(ConsultaOrdens, HandsBackTheChosenOrderOrZero) {
    // With today at 10/02/2024 the consult lists orders 2 and 1. Order 3 is in January, and the
    // window starts on it, so a pick visibly moves the window's current row.
    FixedClock relogio(QDate(2024, 2, 10));
    ordem(1, QDate(2024, 2, 1), "ESTANTES DA LOJA CENTRO");
    ordem(2, QDate(2024, 2, 5), "ARMÁRIOS DO ALMOXARIFADO");
    ordem(3, QDate(2024, 1, 5));
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    DM->TBORDEM_PRODUCAO->Locate("CODIGO", 3);
    // This runs while the consult is modal. Newest first puts order 2 (5 February) before order 1
    // (1 February), so Last lands on order 1, and Return on the grid picks it.
    script.expectModal("TFConsultaOrdemProducacao", [](QDialog&) {
        ClientDataset& list = FConsultaOrdemProducacao->list();
        list.Last();
        EXPECT_EQ(list.FieldByName("CODIGO").AsInteger(), 1);
        QTest::keyClick(FConsultaOrdemProducacao->DBGrid1, Qt::Key_Return);
    });
    w.btnConsultar->click();
    script.verify();
    EXPECT_EQ(CodigoOrdemProducaoSelecionada, 1);
    EXPECT_EQ(DM->TBORDEM_PRODUCAO->FieldByName("DESCRICAO").AsString(), "ESTANTES DA LOJA CENTRO");
    // A June range holds no orders, so Atualizar empties the list. Closing then hands back 0, and
    // the window keeps order 1.
    script.expectModal("TFConsultaOrdemProducacao", [](QDialog&) {
        digitar(FConsultaOrdemProducacao->txtDataInicial, "01/06/2024");
        digitar(FConsultaOrdemProducacao->txtDataFinal, "30/06/2024");
        FConsultaOrdemProducacao->btnAtualizar->click();
    });
    w.btnConsultar->click();
    script.verify();
    EXPECT_EQ(CodigoOrdemProducaoSelecionada, 0);
    EXPECT_EQ(DM->TBORDEM_PRODUCAO->FieldByName("CODIGO").AsInteger(), 1);
    w.close();

    // The menu lives on the stack. FMenu points at it only until the end of the test, where it is
    // reset to nullptr.
    TFMenu menu;
    FMenu = &menu;
    menu.show();
    EXPECT_TRUE(TFMenu::wired("ConsultasdeOrdemdeProducao1"));
    script.expectModal("TFConsultaOrdemProducacao", [](QDialog&) {
        // Reopened under the same clock, the consult is back on February with orders 1 and 2, not
        // on the June range typed before.
        EXPECT_EQ(FConsultaOrdemProducacao->list().RecordCount(), 2);
    });
    menu.dispatch("ConsultasdeOrdemdeProducao1");
    script.verify();
    menu.hide();
    FMenu = nullptr;
}

// The employee-name and total columns show what the order window writes.
TEST_F(ConsultaOrdens, ShowsTheEmployeeNameAndTotalTheOrderWindowWrites) {
    // The employee and product are inserted before carregar, and TBVENDEDOR is opened, so typing
    // code 3 and product 10 in the window finds them.
    FixedClock relogio(QDate(2024, 2, 10));
    executar("insert into TVENDEDOR (CODIGO, NOME) values (3, 'MARIA APARECIDA DOS SANTOS')");
    executar(
        "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_VENDA) values (10, 'ESTANTE DE AÇO',"
        " 1234.5)");
    DM->TBVENDEDOR->Open();
    carregar();
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    w.btnNovo->click();
    digitar(w.DBEdit6, "3");
    w.btnNovoItem->click();
    digitar(w.txtProduto, "10");
    digitar(w.DBEdit17, "4");
    w.btnSalvarItem->click();
    w.btnSalvar->click();
    script.expectModal("TFConsultaOrdemProducacao", [](QDialog&) {
        ClientDataset& list = FConsultaOrdemProducacao->list();
        EXPECT_EQ(list.FieldByName("NOME_FUNCIONARIO").AsString(), "MARIA APARECIDA DOS SANTOS");
        // Four units at 1234.5 each give a total of 4 × 1234.5 = 4938.
        EXPECT_DOUBLE_EQ(list.FieldByName("VALOR_TOTAL").AsFloat(), 4938);
    });
    w.btnConsultar->click();
    script.verify();
}

// Fixture for the printed order: it sets the company's header data and adds employee 7, whose long
// name tests how the printout shows it.
class ImpressaoOrdem : public ConsultaOrdens {
  protected:
    ImpressaoOrdem() {
        QDir().mkpath(kPngFolder);
        executar(
            "update TEMPRESA set RAZAO_SOCIAL = 'METALÚRGICA VERTEXA IND. E COM. DE MÓVEIS"
            " LTDA', ENDERECO = 'AV. PRESIDENTE JUSCELINO KUBITSCHEK, 1234 -"
            " DISTRITO INDUSTRIAL', CIDADE = 'SÃO JOSÉ DOS CAMPOS', UF = 'SP',"
            " CNPJ = '12.345.678/0001-90'");
        executar(
            "insert into TVENDEDOR (CODIGO, NOME) values"
            " (7, 'MARIA APARECIDA DOS SANTOS OLIVEIRA CARVALHO')");
        DM->TBVENDEDOR->Open();
        // The company table is closed and reopened so the printout reads the row that the SQL
        // update changed.
        DM->TBEMPRESA->Close();
        DM->TBEMPRESA->Open();
    }
    // Previews the printed order of the window's current order; `check` gets
    // the first prepared page.
    void imprimir(TFOrdemProducao& w, const QString& png,
                  const std::function<void(const PreparedPage&)>& check) {
        // The preview is expected as a modal dialog. The callback casts it to ReportPreview and
        // reads the prepared pages.
        SeamScript script;
        script.expectModal("ReportPreview", [&](QDialog& shown) {
            const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
            // ASSERT_GE ends the callback when there is no page, so page(1) is never read from an
            // empty report.
            ASSERT_GE(pages.PageCount(), 1);
            // The first page is saved as an image at scale 2.0 into kPngFolder before the caller's
            // checks run.
            pages.page(1).toImage(2.0).save(kPngFolder + "/" + png);
            check(pages.page(1));
        });
        w.btnImprimir->click();
        script.verify();
    }
    // Returns the top edge of the item showing the text. When the text is missing, the expectation
    // fails and -1 is returned, so callers can compare without dereferencing null.
    static double topo(const PreparedPage& page, const QString& text) {
        const PageItem* item = page.findText(text);
        EXPECT_NE(item, nullptr) << text.toStdString();
        return item ? item->rect.top() : -1;
    }
};

// An order without rows prints its header, the three headings and the
// footer; its empty dates print empty.
TEST_F(ImpressaoOrdem, AnOrderWithoutRowsPrintsItsHeaderAndTheThreeHeadings) {
    // Order 42 is inserted with no item, material or employee rows. Its stored profit equals
    // 98765.43 − 1234.5 = 97530.93, and money prints with dot thousands and a comma decimal, as in
    // "R$1.234,50".
    executar(
        "insert into TORDEM_PRODUCAO (CODIGO, CODIGO_INTERNO, DESCRICAO, DATA, HORARIO, LOGIN,"
        " FUNCIONARIO, CUSTO_MATERIAS, VALOR_PRODUTOS, POSSIVEL_LUCRO) values (42, '0000042',"
        " 'ESTANTES DE AÇO PARA A LOJA DO CENTRO', '2024-05-28', '14:35:20', 'CHEFE', 7,"
        " 1234.5, 98765.43, 97530.93)");
    TFOrdemProducao& w = open(FOrdemProducao);
    DM->TBORDEM_PRODUCAO->Locate("CODIGO", 42);
    // The four start and end labels are expected with nothing after them, since those columns are
    // left empty in the insert.
    imprimir(w, "TFImpressaoOrdemProducao-vazia.png", [&](const PreparedPage& page) {
        for (const char* text :
             {"Ordem de Produção",
              "METALÚRGICA VERTEXA IND. E COM. DE MÓVEIS LTDA",
              "Código: 42",
              "Código Interno: 0000042",
              "Descrição: ESTANTES DE AÇO PARA A LOJA DO CENTRO",
              "Data: 28/05/2024",
              "Horário: 14:35:20",
              "Login: CHEFE",
              "Funcionário Responsável: MARIA APARECIDA DOS SANTOS OLIVEIRA CARVALHO",
              "Data Início: ",
              "Horário Início: ",
              "Data Fim: ",
              "Horário Fim: ",
              "Custo em Matérias Primas: R$1.234,50",
              "Valor Total dos Produtos: R$98.765,43",
              "Possível Lucro: R$97.530,93",
              "Produtos",
              "Cód. Prod.",
              "Matérias Primas",
              "Descrição da Matéria Prima",
              "Preço Unit.",
              "Funcionários",
              "Nome do Funcionário",
              "Observação",
              "Este comprovante não é válido como nota fiscal, nem como cupom fiscal."})
            EXPECT_NE(page.findText(QString::fromUtf8(text)), nullptr) << text;
        // The three headings must stack top to bottom: Produtos, then Matérias Primas, then
        // Funcionários.
        EXPECT_LT(topo(page, "Produtos"), topo(page, "Matérias Primas"));
        EXPECT_LT(topo(page, "Matérias Primas"), topo(page, "Funcionários"));
    });
    // The printout window is parented to the order window, and its item dataset holds no row for
    // order 42.
    EXPECT_EQ(FImpressaoOrdemProducao->parent(), &w);
    EXPECT_EQ(FImpressaoOrdemProducao->TBItemProducao->RecordCount(), 0);
}

// Items by product description, materials by raw-material name, employees by
// name, each list under its own heading; another order's rows stay out.
TEST_F(ImpressaoOrdem, ListsAreSortedAndHoldOnlyTheOrdersRows) {
    // Order 6 gets one item row so the test can show that rows of another order stay off order 5's
    // printout.
    ordem(5, QDate(2024, 5, 28), "ESTANTES E ARMÁRIOS DE AÇO");
    ordem(6, QDate(2024, 5, 28));
    const char* inserts[] = {
        "insert into TITEM_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, PRODUTO, DESC_PRODUTO,"
        " QUANTIDADE, STATUS) values (1, 5, 10, 'ESTANTE DE AÇO 6 PRATELEIRAS', 120,"
        " 'ENCOMENDADO')",
        "insert into TITEM_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, PRODUTO, DESC_PRODUTO,"
        " QUANTIDADE, STATUS) values (2, 5, 11, 'ARMÁRIO DE AÇO 2 PORTAS', 40, 'FABRICADO')",
        "insert into TITEM_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, PRODUTO, DESC_PRODUTO,"
        " QUANTIDADE, STATUS) values (3, 6, 12, 'ARQUIVO DE OUTRA ORDEM', 1, 'ENCOMENDADO')",
        "insert into TITEM_MAT_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, MATERIA_PRIMA,"
        " DESC_MATERIA_PRIMA, CUSTO, QUANTIDADE, SUBTOTAL, STATUS) values (1, 5, 1,"
        " 'TINTA EPÓXI CINZA GRAFITE', 85.9, 30, 2577, 'REQUISITADA')",
        "insert into TITEM_MAT_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, MATERIA_PRIMA,"
        " DESC_MATERIA_PRIMA, CUSTO, QUANTIDADE, SUBTOTAL, STATUS) values (2, 5, 2,"
        " 'CHAPA DE AÇO GALVANIZADO 2 MM', 1234.56, 240, 296294.4, 'UTILIZADA')",
        "insert into TFUNCIONARIO_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, FUNCIONARIO,"
        " NOME_FUNCIONARIO, OBSERVACAO) values (1, 5, 8, 'ROBERTO CARLOS DA SILVA',"
        " 'SOLDA DAS COLUNAS E MONTAGEM FINAL DAS PRATELEIRAS')",
        "insert into TFUNCIONARIO_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, FUNCIONARIO,"
        " NOME_FUNCIONARIO, OBSERVACAO) values (2, 5, 7, 'ANA PAULA FERREIRA', 'PINTURA')",
    };
    for (const char* sql : inserts) executar(QString::fromUtf8(sql));
    TFOrdemProducao& w = open(FOrdemProducao);
    DM->TBORDEM_PRODUCAO->Locate("CODIGO", 5);
    imprimir(w, "TFImpressaoOrdemProducao.png", [&](const PreparedPage& page) {
        // Within each heading the rows are expected in name order: ARMÁRIO before ESTANTE, CHAPA
        // before TINTA, ANA before ROBERTO. The inserts put each pair the other way round, so the
        // page order can only come from sorting.
        const char* emOrdem[] = {"Produtos",
                                 "ARMÁRIO DE AÇO 2 PORTAS",
                                 "ESTANTE DE AÇO 6 PRATELEIRAS",
                                 "Matérias Primas",
                                 "CHAPA DE AÇO GALVANIZADO 2 MM",
                                 "TINTA EPÓXI CINZA GRAFITE",
                                 "Funcionários",
                                 "ANA PAULA FERREIRA",
                                 "ROBERTO CARLOS DA SILVA"};
        // Starts at 1 and compares each text with the one before it. Each must be strictly lower
        // on the page.
        for (size_t i = 1; i < std::size(emOrdem); ++i)
            EXPECT_LT(topo(page, QString::fromUtf8(emOrdem[i - 1])),
                      topo(page, QString::fromUtf8(emOrdem[i])))
                << emOrdem[i];
        // The material prices print as currency: 1234.56 becomes "R$1.234,56" and the subtotal
        // 296294.4 becomes "R$296.294,40". The statuses print as stored.
        for (const char* text : {"R$1.234,56", "R$296.294,40", "FABRICADO", "UTILIZADA"})
            EXPECT_NE(page.findText(QString::fromUtf8(text)), nullptr) << text;
        EXPECT_EQ(page.findText("ARQUIVO DE OUTRA ORDEM"), nullptr);
        // Order 5 was inserted without FUNCIONARIO, so the responsible-employee label prints with
        // an empty value.
        EXPECT_NE(page.findText("Funcionário Responsável: "), nullptr);
    });
}

}  // namespace
