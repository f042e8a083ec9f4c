// The main window's menu bar, toolbar, shortcuts and handlers, driven as a
// user would: each item opens its window with the caption, filter or mode
// variable it must know.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>

#include "app/MenuLayout.h"
#include "app/UUsuarios.h"
#include "core/Periods.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/Clock.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/Processes.h"
#include "platform/sys/Settings.h"
#include "tests/app/MenuTestFixture.h"
#include "tests/support/SeamScript.h"

using namespace menutest;

namespace {

// These refusal texts are what AdministratorAndSupportRefusals expects for a user who lacks
// administrator or support rights.
const QString kNoAdmin =
    "Você não possui previlégios de administrador do sistema, portanto não pode acessar esta área!";
const QString kNoSupport =
    "Você não possui previlégios de suporte ao sistema, portanto não pode acessar esta área! "
    "Entre em contato com o desenvolvedor do software.";

// Checks the layout tables against each other with no window shown: the top-level captions in
// order, unique names, the toolbar's size and its two ends, a handler for every leaf item and
// every button, and rights captions that exist in the menu.
TEST(MenuLayout, BarToolbarAndHandlersAgree) {
    QStringList tops;
    QSet<QString> names;
    QSet<QString> captions;
    for (const MenuEntry& entry : mainMenuEntries()) {
        // Level 0 marks a top-level menu; the entries that follow at deeper levels are its items
        // and submenus.
        if (entry.level == 0)
            tops << QString::fromUtf8(entry.caption);
        // A name that appears twice fails here, and the message shows the repeated name.
        EXPECT_FALSE(names.contains(entry.name)) << entry.name;
        names << entry.name;
        captions << QString::fromUtf8(entry.caption);
    }
    EXPECT_EQ(tops, QStringList({"Cadastros", "Ordem Produção", "Vendas", "Compras", "Financeiro",
                                 "Estoque", "Documentos", "Sistema", "Configurações", "Sair"}));
    // This is an ASSERT, so that front() and back() below are never reached on an empty list.
    ASSERT_EQ(toolbarEntries().size(), 24u);
    EXPECT_STREQ(toolbarEntries().front().name, "btnProdutos");
    EXPECT_STREQ(toolbarEntries().back().caption, "Estoque Mat. Prim.");

    // Every item and button has its handler; every rights caption names a menu entry.
    QSet<QString> sources;
    for (const MenuHandler& handler : menuHandlers()) sources << handler.source;
    for (size_t i = 0; i < mainMenuEntries().size(); ++i) {
        const MenuEntry& entry = mainMenuEntries()[i];
        // An entry is a menu when the next entry is one level deeper. With levels 0,1,2,1, the
        // first two entries are menus and the last two are leaves. The final entry is always a
        // leaf, because i + 1 is past the end.
        const bool isMenu =
            i + 1 < mainMenuEntries().size() && mainMenuEntries()[i + 1].level > entry.level;
        if (!isMenu) {
            EXPECT_TRUE(sources.contains(entry.name)) << entry.name;
        }
    }
    for (const ToolButtonEntry& entry : toolbarEntries())
        EXPECT_TRUE(sources.contains(entry.name)) << entry.name;
    // Each caption that a main-window rights rule lists must match the caption of some entry,
    // compared after decoding the captions as UTF-8.
    for (const rights::MainWindowRule& rule : rights::mainWindowRules())
        for (const QString& menu : rule.menus)
            EXPECT_TRUE(captions.contains(menu)) << menu.toStdString();
}

// The fixed clock makes every date-derived value predictable. In February 2024, a leap month, the
// monthly cash book ends on 29/02 and the stored headers are dated 10/02/2024. standIns_ stands in
// for the business windows.
class MenuDispatch : public MenuFixture {
  protected:
    MenuDispatch() : clock_(QDate(2024, 2, 10)) {}

    // Runs a source as its click does and returns the stand-in window it showed.
    void expectWindow(const QString& source, const QString& className,
                      std::function<void(StandInWindow&)> check = {}) {
        SeamScript script;
        script.expectModal("menutest::StandInWindow", [&](QDialog& window) {
            EXPECT_EQ(window.objectName(), className) << source.toStdString();
            // check runs while the modal window is open, so it sees the globals and datasets
            // exactly as the dispatch left them.
            if (check)
                check(static_cast<StandInWindow&>(window));
        });
        menu().dispatch(source);
        script.verify();
    }

    FixedClock clock_;
    StandInWindows standIns_;
};

// Without stand-ins, what this folder holds is wired and the rest disabled.
class MenuWiring : public MenuFixture {};

TEST_F(MenuWiring, ItemsWithoutTheirWindowAreDisabled) {
    signIn({"CHEFE", "ADMINISTRADOR"});
    showMenu();
    EXPECT_TRUE(reachable("Cadastro de Usuários"));
    EXPECT_TRUE(reachable("Calculadora"));
    EXPECT_TRUE(reachable("Suporte"));
    EXPECT_TRUE(reachable("Sair"));
    EXPECT_TRUE(reachable("Alterar Aparência do Programa e Plano de Fundo"));
    for (const char* item : {"Sobre", "Calendário", "Realizar/Restaurar Backup",
                             "Instalação em Rede", "Configuração e Consulta do Banco de Dados"})
        EXPECT_TRUE(reachable(item)) << item;
    for (const char* item : {"Produtos", "Nova Venda", "Consultar Vendas", "Nota Promissória"})
        EXPECT_FALSE(menu().item(item)->isEnabled()) << item;
    for (const char* button : {"btnProdutos", "btnVenda", "btnCompra", "btnImobilizado"})
        EXPECT_FALSE(menu().button(button)->isEnabled()) << button;
    // A menu none of whose items leads anywhere is disabled with them, one
    // with a wired item stays; an unwired key does nothing.
    EXPECT_FALSE(enabled("Cadastros"));
    // A submenu whose items are all disabled is disabled as well, even when it is nested rather
    // than top level.
    EXPECT_FALSE(enabled("Relatórios de Contas à Receber"));
    EXPECT_FALSE(enabled("Financeiro"));
    EXPECT_TRUE(enabled("Sistema"));
    EXPECT_TRUE(enabled("Ferramentas"));
    SeamScript script;
    // No wired item owns F1, so pressShortcut reports the key as not handled and no window is
    // expected.
    EXPECT_FALSE(menu().menu().pressShortcut(QKeySequence(Qt::Key_F1)));
    script.expectModal("TFPlanoDeFundo");
    menu().item("Alterar Aparência do Programa e Plano de Fundo")->trigger();
    script.verify();
}

TEST_F(MenuDispatch, RegistrationItemsLeavePickerModeOff) {
    signIn({"CHEFE", "ADMINISTRADOR"});
    showMenu();
    struct Case {
        const char* source;
        const char* window;
        bool* flag;
    };
    const Case cases[] = {
        {"Funcionarios1", "TFVendedor", &ModoPesquisaFuncionario},
        {"btnVendedor", "TFVendedor", &ModoPesquisaFuncionario},
        {"Fornecedores1", "TFFornecedor", &ModoPesquisa},
        {"Produtos1", "TFProdutos", &ModoPesquisa},
        {"Clientes1", "TFCliente", &ModoPesquisa},
        {"GruposdeProdutos1", "TFGrupo", &ModoPesquisa},
    };
    // Each flag is set first, as a picker would leave it, so the check proves that the dispatch
    // itself turns it off before the window shows.
    for (const Case& c : cases) {
        *c.flag = true;  // left on by a picker
        expectWindow(c.source, c.window,
                     [&](StandInWindow&) { EXPECT_FALSE(*c.flag) << c.source; });
    }
}

TEST_F(MenuDispatch, FinanceItemsSetModeCaptionAndFilter) {
    signIn({"CHEFE", "ADMINISTRADOR"});
    showMenu();
    // The pay and receive reports share the same filter windows; ModoContas tells each window
    // which kind it shows, and the caption follows it.
    expectWindow("RelContPagDia1", "TFFiltroRelatorioContRecDia", [](StandInWindow& w) {
        EXPECT_EQ(ModoContas, "pagar");
        EXPECT_EQ(w.windowTitle(), "Filtro de Relatório de Contas à Pagar do Dia");
    });
    expectWindow("RelContRecMes1", "TFFiltroRelatorioContRecMes", [](StandInWindow& w) {
        EXPECT_EQ(ModoContas, "receber");
        EXPECT_EQ(w.windowTitle(), "Filtro de Relatório de Contas à Receber do Mês");
    });
    // Set in advance so that the check shows RelContRecCliente1 leaves ModoContas as it found it
    // instead of setting it.
    ModoContas = "pagar";
    expectWindow("RelContRecCliente1", "TFFiltroRelatorioContRecCliente",
                 [](StandInWindow&) { EXPECT_EQ(ModoContas, "pagar"); });
    // Deposits and received cheques filter a shared dataset by NATUREZA before the window opens,
    // and the global nature holds the same value as the filter.
    expectWindow("DepositosBancarios1", "TFMovBancaria", [](StandInWindow& w) {
        EXPECT_EQ(NaturezaMovBancaria, "DEPÓSITO");
        EXPECT_EQ(DM->TBMOVBANC->Filter(), "NATUREZA = 'DEPÓSITO'");
        EXPECT_TRUE(DM->TBMOVBANC->Filtered());
        EXPECT_EQ(w.windowTitle(), "Lançamento de Depósito");
        EXPECT_EQ(w.tab(0), "Depósito");
    });
    expectWindow("btnChequesRecebidos", "TFCheques", [](StandInWindow& w) {
        EXPECT_EQ(NaturezaCheque, "RECEBIDO");
        EXPECT_EQ(DM->TBCHEQUE->Filter(), "NATUREZA = 'RECEBIDO'");
        EXPECT_TRUE(DM->TBCHEQUE->Filtered());
        EXPECT_EQ(w.windowTitle(), "Lançamento de Cheques Recebidos");
    });
    // February of a leap year.
    expectWindow("FluxoCaixaMensal1", "TFConsultaFluxoCaixa", [](StandInWindow& w) {
        // With the clock on 10/02/2024, the monthly cash book covers the whole month, from 01/02
        // to 29/02.
        EXPECT_EQ(w.text("txtDataInicial"), "01/02/2024");
        EXPECT_EQ(w.text("txtDataFinal"), "29/02/2024");
    });
    // The annual report filter covers the whole calendar year of the clock's date.
    expectWindow("RelFluxoCaixaAnual1", "TFFiltroFluxoDeCaixa", [](StandInWindow& w) {
        EXPECT_EQ(w.text("txtDataInicial"), "01/01/2024");
        EXPECT_EQ(w.text("txtDataFinal"), "31/12/2024");
    });
    // The daily cash book starts and ends on the clock's own day.
    expectWindow("FluxoCaixaDiario1", "TFConsultaFluxoCaixa", [](StandInWindow& w) {
        EXPECT_EQ(w.text("txtDataInicial"), "10/02/2024");
        EXPECT_EQ(w.text("txtDataFinal"), "10/02/2024");
    });
    // The period cash book opens on the widest range, from 01/01/1900 to 31/12/2500, whatever the
    // clock says.
    expectWindow("FluxoCaixaPeriodo1", "TFConsultaFluxoCaixa", [](StandInWindow& w) {
        EXPECT_EQ(w.text("txtDataInicial"), "01/01/1900");
        EXPECT_EQ(w.text("txtDataFinal"), "31/12/2500");
    });
}

// periodoMes follows the Gregorian leap rules: 2000 divides by 400, so its February has 29 days;
// 1900 divides by 100 but not by 400, so it has 28. A date late in the month still gives that
// month's first and last days.
TEST_F(MenuDispatch, PeriodTexts) {
    EXPECT_EQ(periodoMes(QDate(2023, 2, 1)).final, "28/02/2023");
    EXPECT_EQ(periodoMes(QDate(2000, 2, 1)).final, "29/02/2000");
    EXPECT_EQ(periodoMes(QDate(1900, 2, 1)).final, "28/02/1900");
    EXPECT_EQ(periodoMes(QDate(2024, 11, 30)).inicial, "01/11/2024");
    EXPECT_EQ(periodoMes(QDate(2024, 11, 30)).final, "30/11/2024");
}

TEST_F(MenuDispatch, StockAndDocumentItems) {
    signIn({"CHEFE", "ADMINISTRADOR"});
    showMenu();
    // Product output filters the shared movement dataset to TIPO = 'SAIDA' before its window
    // opens.
    expectWindow("SaidaProdutos1", "TFSaida", [](StandInWindow&) {
        EXPECT_EQ(DM->TBMOVIMENTACAO->Filter(), "TIPO = 'SAIDA'");
        EXPECT_TRUE(DM->TBMOVIMENTACAO->Filtered());
    });
    // The same consult window serves outputs and entries; ModoConsultaMovimentacoes is false for
    // outputs and true for entries.
    expectWindow("ConsultaSaidas1", "TFConsultaMovimentacoes",
                 [](StandInWindow&) { EXPECT_FALSE(ModoConsultaMovimentacoes); });
    expectWindow("ConsultaEntradas1", "TFConsultaMovimentacoes",
                 [](StandInWindow&) { EXPECT_TRUE(ModoConsultaMovimentacoes); });
    expectWindow("ListaPrecosVenda1", "TFFiltroRelatorioListaPrecos", [](StandInWindow& w) {
        EXPECT_EQ(TipoListaPrecos, "VENDA");
        EXPECT_EQ(w.windowTitle(), "Filtro de Relatório de Lista de Preços de Venda");
    });
    expectWindow("RelEntradas1", "TFFiltroMovimentacoes",
                 [](StandInWindow& w) { EXPECT_EQ(w.windowTitle(), "Relatório de Entradas"); });
    // The budget consult opens TFOrcamento on page 1, while the new-budget item opens it on page
    // 0.
    expectWindow("ConsultaOrcamentos1", "TFOrcamento",
                 [](StandInWindow& w) { EXPECT_EQ(w.page(), 1); });
    expectWindow("Orcamento1", "TFOrcamento", [](StandInWindow& w) { EXPECT_EQ(w.page(), 0); });
    expectWindow("RelCentroCustos1", "TFFiltroCentroCusto");
}

TEST_F(MenuDispatch, SharedKeysOpenTheFirstItem) {
    signIn({"CHEFE", "ADMINISTRADOR"});
    showMenu();
    // F9 and Shift+M each belong to more than one item; shortcutOwner names the item that receives
    // the key.
    EXPECT_EQ(menu().menu().shortcutOwner(QKeySequence(Qt::Key_F9))->objectName(), "Funcionarios1");
    EXPECT_EQ(menu().menu().shortcutOwner(QKeySequence(Qt::SHIFT | Qt::Key_M))->objectName(),
              "RelMovimentacoes1");
    // The key clicks go to the main window's shortcuts, so the window is made active, and the test
    // waits for it, before any key is pressed.
    menu().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu()));
    SeamScript script;
    // The three expectations are queued in the order the keys below are pressed: F9, Shift+M, then
    // Ctrl+R.
    script.expectModal("menutest::StandInWindow",
                       [](QDialog& w) { EXPECT_EQ(w.objectName(), "TFVendedor"); });
    script.expectModal("menutest::StandInWindow", [](QDialog& w) {
        EXPECT_EQ(w.objectName(), "TFFiltroMovimentacoes");
        EXPECT_EQ(w.windowTitle(), "Relatório de Movimentações no Estoque");
    });
    script.expectModal("menutest::StandInWindow",
                       [](QDialog& w) { EXPECT_EQ(w.objectName(), "TFContasAReceber"); });
    QTest::keyClick(&menu(), Qt::Key_F9);
    QTest::keyClick(&menu(), Qt::Key_M, Qt::ShiftModifier);
    QTest::keyClick(&menu(), Qt::Key_R, Qt::ControlModifier);
    script.verify();
}

// The operator is an ordinary user: each administrator-only source shows kNoAdmin, and the
// database console also needs the support type.
TEST_F(MenuDispatch, AdministratorAndSupportRefusals) {
    signIn({"OPERADOR", "USUARIO"});
    showMenu();
    SeamScript script;
    for (const char* source :
         {"CadastroUsuarios1", "RelContRecDia1", "RelContPagFornecedor1",
          "ConsultaSaquesDepositos1", "FluxoCaixaMensal1", "RelFluxoCaixaPeriodo1"}) {
        // An expectation is queued before each dispatch, and all of them are verified together
        // after the loop.
        script.expectInformation(kNoAdmin);
        menu().dispatch(source);
    }
    script.expectInformation(kNoSupport);
    menu().item("Configuração e Consulta do Banco de Dados")->trigger();
    script.verify();
    EXPECT_TRUE(standIns_.created.isEmpty());
}

TEST_F(MenuDispatch, SupportUserOpensTheConsoleAndAdministratorTheUsers) {
    signIn({"TECNICO", "SUPORTE"});
    showMenu();
    SeamScript script;
    // Only the support user reaches the real console window through ConfiguracaoBancoDados1.
    script.expectModal("TFComandos");
    menu().dispatch("ConfiguracaoBancoDados1");
    script.verify();
    // The users dataset is left open after the console is opened.
    EXPECT_TRUE(DM->TBUSUARIO->Active());
    menu().close();

    signIn({"CHEFE", "ADMINISTRADOR"});
    showMenu();
    script.expectModal("TFUsuarios", [](QDialog& w) {
        // The users window that is shown is the same object FUsuarios holds.
        EXPECT_EQ(&w, FUsuarios.data());
        EXPECT_EQ(w.windowTitle(), "Cadastro de Usuários do Sistema");
    });
    menu().item("Cadastro de Usuários")->trigger();
    script.verify();
}

TEST_F(MenuDispatch, SalePreCreationStoresTheHeaderWithTheNextCode) {
    signIn({"CAIXA", "USUARIO"});
    // Sale 41 is already stored, so the next header takes code 42.
    executar("insert into TVENDAS (CODIGO, DATA) values (41, '2024-01-05')");
    testdb::takeStoredCodes(banco());
    showMenu();
    DM->TBVENDA->Open();
    // The dispatch must drop this filter: once it has run, TBVENDA is no longer filtered.
    DM->TBVENDA->setFilter("TIPO = 'CHEQUE À PRAZO'");
    DM->TBVENDA->setFiltered(true);
    expectWindow("btnVenda", "TFNovaVenda", [](StandInWindow& w) {
        EXPECT_EQ(w.payment(), "À VISTA");
        // The header is stored with code 42 and is left in Edit while the window is shown.
        EXPECT_EQ(DM->TBVENDA->State(), DatasetState::Edit);
        EXPECT_EQ(DM->TBVENDA->FieldByName("CODIGO").AsInteger(), 42);
    });
    EXPECT_EQ(CodigoVendaAtual, 42);
    EXPECT_FALSE(DM->TBVENDA->Filtered());
    // The stored date comes from the fixed clock, and the payment type is set to À VISTA.
    EXPECT_EQ(valor("select DATA from TVENDAS where CODIGO = 42"), "10/02/2024");
    EXPECT_EQ(valor("select TIPO from TVENDAS where CODIGO = 42"), "À VISTA");
    // Ctrl+V is the same.
    DM->TBVENDA->Cancel();
    // After Cancel, row 42 is still stored, so the Ctrl+V item takes code 43.
    expectWindow("NovaVenda1", "TFNovaVenda");
    EXPECT_EQ(CodigoVendaAtual, 43);
}

// With the generators behind the stored codes (a sale and a purchase an
// import wrote with codes of their own), the headers the main window stores
// take the codes past them.
TEST_F(MenuDispatch, PreCreationWithTheGeneratorsBehindTakesTheCodesPastTheStoredOnes) {
    signIn({"CHEFE", "ADMINISTRADOR"});
    executar("insert into TVENDAS (CODIGO, DATA) values (1, '2024-01-05')");
    executar("insert into TCOMPRAS (CODIGO, DATA) values (1, '2024-01-05')");
    // With the generators behind the stored code 1, the sale and purchase headers still get code
    // 2. Putting them behind again before NovaCompra1 yields code 3, stored exactly once.
    testdb::putGeneratorsBehind(banco());
    showMenu();
    expectWindow("btnVenda", "TFNovaVenda");
    EXPECT_EQ(CodigoVendaAtual, 2);
    DM->TBVENDA->Cancel();
    expectWindow("btnCompra", "TFNovaCompra");
    EXPECT_EQ(CodigoCompraAtual, 2);
    DM->TBCOMPRA->Cancel();
    testdb::putGeneratorsBehind(banco());
    expectWindow("NovaCompra1", "TFNovaCompra");
    EXPECT_EQ(valor("select count(*) from TCOMPRAS where CODIGO = 3"), "1");
}

TEST_F(MenuDispatch, PurchasePreCreationToolbarAndMenu) {
    signIn({"CHEFE", "ADMINISTRADOR"});
    showMenu();
    // Zeroed first, so the 1 that follows comes from this dispatch.
    CodigoCompraAtual = 0;
    expectWindow("btnCompra", "TFNovaCompra", [](StandInWindow& w) {
        EXPECT_EQ(w.payment(), "À VISTA");
        // The company of code 1 is left out.
        EXPECT_TRUE(DM->TBCOMPRA->FieldByName("EMPRESA").IsNull());
    });
    EXPECT_EQ(CodigoCompraAtual, 1);
    DM->TBCOMPRA->Cancel();
    // The menu item differs from the toolbar button: it sets no payment type, sets company 1 and
    // takes code 2, and CodigoCompraAtual stays 1.
    expectWindow("NovaCompra1", "TFNovaCompra", [](StandInWindow& w) {
        EXPECT_EQ(w.payment(), "");
        EXPECT_EQ(DM->TBCOMPRA->FieldByName("EMPRESA").AsInteger(), 1);
        EXPECT_EQ(DM->TBCOMPRA->FieldByName("CODIGO").AsInteger(), 2);
    });
    EXPECT_EQ(CodigoCompraAtual, 1);
    // The stored row for code 2 has a null TIPO and the fixed clock's date.
    EXPECT_TRUE(nulo("select TIPO from TCOMPRAS where CODIGO = 2"));
    EXPECT_EQ(valor("select DATA from TCOMPRAS where CODIGO = 2"), "10/02/2024");
}

TEST_F(MenuDispatch, ToolsStartFromTheSettingsWithoutAShell) {
    signIn({"CHEFE", "ADMINISTRADOR"});
    // Each tool lists candidate paths. The calculator's first path is missing, so the second one,
    // /bin/true, starts with no arguments. The text editor lists only a missing path. The
    // keyboard's quoted value is taken as one path, not run as a command line, so nothing starts.
    module_.install().writeText(
        "Vertexa.ini",
        "[tools]\ncalculator=/nao/existe, /bin/true\ntext_editor=/nao/existe\n"
        "onscreen_keyboard=\"/bin/true; rm -rf /\"\n"
        "[web]\nsupport_address=https://suporte.example.com/ajuda\n");
    // forgetCurrentForTests makes the next read pick up the file just written instead of the
    // settings read earlier.
    InstallationSettings::forgetCurrentForTests();
    showMenu();
    ProcessRecorder recorder;
    SeamScript script;
    menu().item("Calculadora")->trigger();
    ASSERT_EQ(recorder.started.size(), 1u);
    EXPECT_EQ(recorder.started[0].program, "/bin/true");
    EXPECT_TRUE(recorder.started[0].arguments.isEmpty());

    script.expectInformation("Nenhum editor de texto está instalado neste computador.");
    menu().item("Bloco de Notas")->trigger();
    script.expectInformation("Nenhum teclado virtual está instalado neste computador.");
    menu().item("Teclado Virtual")->trigger();
    // Neither the text editor nor the keyboard started anything; the only started process is still
    // the calculator.
    EXPECT_EQ(recorder.started.size(), 1u);

    menu().item("Suporte")->trigger();
    ASSERT_EQ(recorder.opened.size(), 1u);
    // Support opens the configured web address as given, with no message.
    EXPECT_EQ(recorder.opened[0].toString(), "https://suporte.example.com/ajuda");
    script.verify();

    // A file address is refused with a message, and nothing more is opened.
    module_.install().writeText("Vertexa.ini", "[web]\nsupport_address=file:///etc/passwd\n");
    InstallationSettings::forgetCurrentForTests();
    script.expectInformation("Não foi possível abrir a página de suporte: file:///etc/passwd");
    menu().item("Suporte")->trigger();
    script.verify();
    EXPECT_EQ(recorder.opened.size(), 1u);
    // The settings are forgotten again so that later tests do not read this test's file.
    InstallationSettings::forgetCurrentForTests();
}

TEST_F(MenuDispatch, UpdaterStartsByAbsolutePathFromTheInstallation) {
    signIn({"CHEFE", "ADMINISTRADOR"});
    showMenu();
    ProcessRecorder recorder;
    SeamScript script;
    script.expectInformation("Seu sistema será fechado para realizar a atualização!");
    menu().dispatch("BaixarAtualizacao1");
    script.verify();
    ASSERT_EQ(recorder.started.size(), 1u);
    // The updater starts by its absolute path inside installDir(), which is also its working
    // directory. Afterwards the database is disconnected and the main window is hidden.
    EXPECT_EQ(recorder.started[0].program, installDir() + "PRenovo");
    EXPECT_EQ(recorder.started[0].workingDirectory, installDir());
    EXPECT_FALSE(DM->SQLConnection1->Connected());
    EXPECT_FALSE(menu().isVisible());
}

TEST_F(MenuDispatch, UnboundHandlersAreReachedByNoItem) {
    QSet<QString> entries;
    for (const MenuEntry& entry : mainMenuEntries()) entries << entry.name;
    for (const ToolButtonEntry& entry : toolbarEntries()) entries << entry.name;
    QStringList unbound;
    for (const MenuHandler& handler : menuHandlers()) {
        // bound must be true exactly when some menu entry or toolbar button carries the handler's
        // source.
        EXPECT_EQ(handler.bound, entries.contains(handler.source)) << handler.source.toStdString();
        // The windows of handlers that no item reaches are collected in handler order and must
        // match this list exactly, order included.
        if (!handler.bound)
            unbound << handler.windows;
    }
    EXPECT_EQ(unbound,
              QStringList({"TFBancoDeDados", "TFIdioma", "TFFiltroRelatorioVendasPorFornecedor",
                           "TFLeituraXML", "TFEtiquetaZebra", "TFImpressaoZebraTLP2844",
                           "TFTrocaMercadorias", "TFFiltroEmail", "TFComandos"}));
}

}  // namespace
