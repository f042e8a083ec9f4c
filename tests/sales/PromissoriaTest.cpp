// The promissory notes: the note window (Novo with its placeholder, the
// boxes in the order Enter walks them, Salvar, Cancelar and closing, the
// delete right, the client picker, the consult through Consultar), the
// consult of the month's notes with its own printing, and the printed note.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "registrations/MenuRegistrations.h"
#include "sales/MenuRegistrations.h"
#include "sales/UConsultaNotasPromissorias.h"
#include "sales/UImpressaoPromissorias.h"
#include "sales/UPromissoria.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"
#include "tests/support/Typing.h"

namespace {

// Both the window pictures and the printed-note picture are saved under this folder. The fixture
// constructor creates it with mkpath, so a save never fails on a missing folder.
const QString kPngFolder = QStringLiteral("/work/notes/png/i28");
// SeamScript's expectConfirm matches the delete question against this text, so the window's
// wording and this constant must stay identical.
const QString kConfirmaExclusaoNota = QStringLiteral("Você realmente deseja excluir o registro?");

// Types into the box holding the focus as the person does and leaves it with Enter.
void digitarNoFoco(const QString& text) {
    // The helper types into whatever holds the focus, so the caller must have moved the focus
    // there first. An ASSERT in a void helper returns only from the helper, and the test goes on.
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    // Selecting everything first makes the typed text replace what the box already holds, as
    // retyping does. Boxes that are not QLineEdit, such as the client list, get the keys with
    // nothing selected.
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->selectAll();
    for (const QChar c : text) {
        // Each character goes in as a key press carrying its text, so the box's own key handling
        // applies. The Novo test shows the result: "pagarei" is stored as "PAGAREI". An empty text
        // sends no characters, only the Enter.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
    // Enter is what moves the focus on to the next box, and in the last box it saves. It is sent
    // after the text so that the text is committed first.
    QTest::keyClick(box, Qt::Key_Return);
}

// Each test gets a fresh schema database through module_, two users and client 7. The destructor
// deletes every window opened through open() and clears the globals the windows read, so nothing
// carries over to the next test.
class Promissorias : public ::testing::Test {
  protected:
    Promissorias() {
        resetModeVariables();
        registerRegistrationWindows();
        registerSalesWindows();
        // CHEFE holds EXCLUIR_CADASTROS as 'SIM' and MINUSCULA holds it as lower-case 'sim'. The
        // Excluir test uses the pair to show that only the exact upper-case value grants deleting.
        executar(
            "insert into TUSUARIO (LOGIN, SENHA, TIPO, EXCLUIR_CADASTROS)"
            " values ('CHEFE', 'X', 'ADMINISTRADOR', 'SIM')");
        executar(
            "insert into TUSUARIO (LOGIN, SENHA, TIPO, EXCLUIR_CADASTROS)"
            " values ('MINUSCULA', 'X', 'ADMINISTRADOR', 'sim')");
        // LoginUsuario is the global that the delete check reads. CHEFE is the default, so windows
        // open as a user who may delete.
        LoginUsuario = "CHEFE";
        // Every note made by nota() points at client 7 through CLIENTE. The consult shows this
        // name as NOME_CLIENTE.
        executar(
            "insert into TCLIENTE (CODIGO, NOME, TIPO_PESSOA) values"
            " (7, 'MARIA APARECIDA DOS SANTOS OLIVEIRA COSTA', 'FÍSICA')");
        QDir().mkpath(kPngFolder);
    }
    ~Promissorias() override {
        // A QPointer reads as null once its window has been destroyed elsewhere, and deleting null
        // does nothing, so each window is deleted at most once.
        for (QPointer<Form>& window : windows_) delete window.data();
        LoginUsuario.clear();
        // Imprimir and Consultar set these globals. Zeroing them keeps one test's printed or
        // chosen code from reaching the next test.
        CodigoPromissoriaImpressao = 0;
        CodigoPromissoriaSelecionada = 0;
        resetModeVariables();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    qint64 inteiro(const QString& sql) { return Query::scalarInt(banco(), sql); }
    // The expected strings show the shape of the result: fields joined by '|', one row per line,
    // and a null field written as "null" (for example "5|null").
    std::string linhas(const QString& sql) { return testdb::lines(testdb::rows(banco(), sql)); }

    // Values bind by position to parameters named :p0, :p1 and so on, so valores[i] fills :p{i}.
    // The SQL must use exactly those names. For example, nota passes {codigo, numero, emissao,
    // vencimento} to :p0 through :p3.
    void executar(const QString& sql, const QVariantList& valores = {}) {
        Query query(banco());
        query.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            query.ParamByName(QStringLiteral("p%1").arg(i)).setValue(valores[i]);
        query.ExecSQL();
    }

    // A stored note with the texts a paper note carries.
    void nota(qint64 codigo, const QString& numero, const QDate& emissao,
              const QDate& vencimento = QDate(2025, 3, 5)) {
        // Only the code, number, issue date and due date vary between notes. The value 12345.67
        // and every text are fixed, and the print tests look for these exact texts on the page.
        executar(
            "insert into TNOTA_PROMISSORIA (CODIGO, NUMERO, DATA_EMISSAO, VENCIMENTO, VALOR,"
            " PAGAREI, VENCIMENTO_EXTENSO_LINHA_1, VENCIMENTO_EXTENSO_LINHA_2, CPF_CNPJ_CREDOR,"
            " NOME_DO_CREDOR, CPF_CNPJ_AVALISTA_1, AVALISTA_NOME_1, CPF_CNPJ_AVALISTA_2,"
            " AVALISTA_NOME_2, CPF_CNPJ, VALOR_POR_EXTENSO_1, VALOR_POR_EXTENSO_2, PAGAVEL_EM,"
            " CLIENTE, NOME_EMITENTE, ENDERECO, DATA_EMISSAO_EXTENSO) values (:p0, :p1, :p2,"
            " :p3, 12345.67, 'PAGAREI', 'CINCO DIAS DO MÊS DE MARÇO DO ANO DE DOIS MIL E VINTE"
            " E CINCO', 'DE MIL NOVECENTOS E TANTOS', '12.345.678/0001-90', 'INDÚSTRIA E"
            " COMÉRCIO DE MÓVEIS VERTEXA LTDA', '123.456.789-09', 'JOSÉ CARLOS PEREIRA DA"
            " SILVA', '987.654.321-00', 'ANA BEATRIZ FERNANDES DE ALMEIDA', '111.222.333-44',"
            " 'DOZE MIL, TREZENTOS E QUARENTA E CINCO REAIS', 'E SESSENTA E SETE CENTAVOS',"
            " 'SÃO JOSÉ DOS CAMPOS - SP', 7, 'MARIA APARECIDA DOS SANTOS OLIVEIRA COSTA',"
            " 'RUA DAS ACÁCIAS, 987 - JARDIM PAULISTANO - CAMPINAS - SP',"
            " 'DEZ DE FEVEREIRO DE DOIS MIL E VINTE E CINCO')",
            {codigo, numero, emissao, vencimento});
    }

    // Closing and reopening both datasets makes them read rows inserted by SQL after they were
    // first opened. Call this after nota() and executar(), and before opening a window.
    void carregar() {
        for (ClientDataset* dataset : {DM->TBPROMISSORIA, DM->TBCLIENTE}) {
            dataset->Close();
            dataset->Open();
        }
    }

    // createForm fills the global pointer passed in; the menu test shows FPromissoria pointing at
    // its window. The window is kept for deletion, then shown and activated so that focus checks
    // work, and the call waits until the window is exposed.
    template <class T>
    T& open(QPointer<T>& variable) {
        T& window = createForm(variable, nullptr);
        windows_.emplace_back(&window);
        window.show();
        activate(&window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }

    // The note window works on DM->TBPROMISSORIA, so the code of its current row is the note that
    // window stands on.
    qint64 atual() { return DM->TBPROMISSORIA->FieldByName("CODIGO").AsInteger(); }

    // module_ is built before the constructor body runs, so DM and its connection exist when the
    // users and the client are inserted. Members are destroyed only after the destructor body has
    // deleted the windows.
    testdb::TestDataModule module_;
    std::vector<QPointer<Form>> windows_;
};

TEST_F(Promissorias, TheMenuItemOpensTheNoteWindow) {
    // The menu finds windows by class name, so the registerSalesWindows call in the constructor
    // must have run.
    ASSERT_TRUE(menuWindowRegistered("TFPromissoria"));
    // This window is not kept in windows_, so the test deletes it itself at the end.
    Form& janela = createMenuWindow("TFPromissoria", nullptr);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Cadastro de Promissórias"));
    EXPECT_EQ(FPromissoria.data(), &janela);
    delete &janela;
}

// Novo stores the note at once with the next code and no issue date; the
// edit proposes today. Enter walks the boxes in the paper note's order, the
// client list included, and Enter in the last box saves what was typed.
TEST_F(Promissorias, NovoThenEnterThroughEveryBoxSavesTheTypedNote) {
    // FixedClock fixes today at 10 February 2025 for its scope. That is why the issue-date box
    // proposes 10/02/2025.
    FixedClock relogio(QDate(2025, 2, 10));
    // With note 4 already stored, the next code Novo takes is 5, which the select below checks.
    nota(4, "0004/2025", QDate(2025, 2, 1));
    testdb::takeStoredCodes(banco());
    carregar();
    TFPromissoria& w = open(FPromissoria);
    // While browsing, before Novo or Alterar, the boxes and the client button are disabled.
    EXPECT_FALSE(w.DBEdit2->isEnabled());
    EXPECT_FALSE(w.btnCliente->isEnabled());
    w.btnNovo->click();
    // The row exists as soon as Novo is clicked, before anything is typed. DATA_EMISSAO is still
    // null, while the box only proposes today's date.
    EXPECT_EQ(linhas("select CODIGO, DATA_EMISSAO from TNOTA_PROMISSORIA where CODIGO = 5"),
              "5|null");
    EXPECT_EQ(w.DBEdit4->text(), "10/02/2025");
    EXPECT_TRUE(w.btnCliente->isEnabled());
    // Each step names the box that must hold the focus and the text typed into it. The array order
    // is the order in which Enter must move the focus. DBEdit4 keeps the proposed date, and the
    // client list keeps the client that code 7 picked.
    const struct {
        QWidget* box;
        const char* typed;  // nullptr: Enter only
    } walk[] = {
        {w.DBEdit2, "0005/2025"},
        {w.DBEdit3, "05032025"},
        {w.DBEdit4, nullptr},
        {w.DBEdit5, "9876,54"},
        {w.DBEdit6, "pagarei"},
        {w.DBEdit7, "aos cinco dias de março"},
        {w.DBEdit8, "de dois mil e vinte e cinco"},
        {w.DBEdit9, "12.345.678/0001-90"},
        {w.DBEdit10, "123.456.789-09"},
        {w.DBEdit11, "987.654.321-00"},
        {w.DBEdit12, "111.222.333-44"},
        {w.DBEdit13, "móveis vertexa ltda"},
        {w.DBEdit14, "josé carlos"},
        {w.DBEdit15, "ana beatriz"},
        {w.DBEdit16, "nove mil, oitocentos e setenta e seis reais"},
        {w.DBEdit17, "e cinquenta e quatro centavos"},
        {w.DBEdit18, "são josé dos campos"},
        {w.DBEdit19, "7"},
        {w.DBLookupComboBox1, nullptr},
        {w.DBEdit20, "maria aparecida"},
        {w.DBEdit21, "rua das acácias, 987"},
        {w.DBEdit22, "dez de fevereiro"},
    };
    // ASSERT_EQ stops at the first box reached out of order, and the trace names that box.
    for (const auto& step : walk) {
        SCOPED_TRACE(step.box->objectName().toStdString());
        ASSERT_EQ(QApplication::focusWidget(), step.box);
        digitarNoFoco(step.typed ? QString::fromUtf8(step.typed) : QString());
    }
    // After Enter in the last box has saved the note, Salvar is disabled again because the window
    // is back to browsing.
    EXPECT_FALSE(w.btnSalvar->isEnabled());
    // The result shows what typing does to each value. Lower-case text comes back upper case.
    // "05032025", typed as digits, is stored as 05/03/2025. The value keeps its comma decimal,
    // 9876,54. The date that was only proposed is stored as 10/02/2025.
    EXPECT_EQ(linhas("select CODIGO, NUMERO, VENCIMENTO, DATA_EMISSAO, VALOR, PAGAREI,"
                     " VENCIMENTO_EXTENSO_LINHA_1, VENCIMENTO_EXTENSO_LINHA_2, CPF_CNPJ_CREDOR,"
                     " CPF_CNPJ_AVALISTA_1, CPF_CNPJ_AVALISTA_2, CPF_CNPJ, NOME_DO_CREDOR,"
                     " AVALISTA_NOME_1, AVALISTA_NOME_2, VALOR_POR_EXTENSO_1,"
                     " VALOR_POR_EXTENSO_2, PAGAVEL_EM, CLIENTE, NOME_EMITENTE, ENDERECO,"
                     " DATA_EMISSAO_EXTENSO from TNOTA_PROMISSORIA where CODIGO = 5"),
              "5|0005/2025|05/03/2025|10/02/2025|9876,54|PAGAREI|AOS CINCO DIAS DE MARÇO|"
              "DE DOIS MIL E VINTE E CINCO|12.345.678/0001-90|123.456.789-09|987.654.321-00|"
              "111.222.333-44|MÓVEIS VERTEXA LTDA|JOSÉ CARLOS|ANA BEATRIZ|"
              "NOVE MIL, OITOCENTOS E SETENTA E SEIS REAIS|E CINQUENTA E QUATRO CENTAVOS|"
              "SÃO JOSÉ DOS CAMPOS|7|MARIA APARECIDA|RUA DAS ACÁCIAS, 987|DEZ DE FEVEREIRO");
    // Up goes back, Backspace in the client list too.
    w.btnAlterar->click();
    // Backspace in the client list moves the focus back to the client code box, DBEdit19.
    w.DBLookupComboBox1->setFocus();
    QTest::keyClick(w.DBLookupComboBox1, Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit19);
    // Up in an edit box moves the focus to the box before it.
    QTest::keyClick(w.DBEdit19, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit18);
    w.btnCancelar->click();
}

// Cancelar drops a new note's placeholder and keeps a stored note as it
// was; closing while a new note is edited cancels it too.
TEST_F(Promissorias, CancelarAndClosingDropOnlyThePlaceholder) {
    nota(1, "0001", QDate(2025, 2, 1));
    carregar();
    TFPromissoria& w = open(FPromissoria);
    // Novo has already stored a placeholder row, and Cancelar must delete it, leaving only note 1.
    w.btnNovo->click();
    w.btnCancelar->click();
    EXPECT_EQ(linhas("select CODIGO, NUMERO from TNOTA_PROMISSORIA"), "1|0001");
    // The text goes into whichever box Alterar gave the focus. Cancelar must restore the stored
    // number "0001".
    w.btnAlterar->click();
    digitarNoFoco("OUTRO");
    w.btnCancelar->click();
    EXPECT_EQ(linhas("select CODIGO, NUMERO from TNOTA_PROMISSORIA"), "1|0001");
    // A new placeholder row exists here, and closing the window must remove it just as Cancelar
    // does.
    w.btnNovo->click();
    w.close();
    EXPECT_EQ(inteiro("select count(*) from TNOTA_PROMISSORIA"), 1);
}

// Deleting needs EXCLUIR_CADASTROS exactly "SIM" of a user that exists,
// read now, and a Yes.
TEST_F(Promissorias, ExcluirNeedsTheRightAndAYes) {
    // Each case gives the login, whether the question is asked, the answer given, and the rows
    // left afterwards. NINGUEM has no TUSUARIO row. MINUSCULA has only lower-case 'sim'. Neither
    // gets the question; both get the no-right message instead.
    const struct {
        const char* login;
        bool pergunta;
        bool sim;
        qint64 restantes;
    } cases[] = {
        {"NINGUEM", false, false, 1},
        {"MINUSCULA", false, false, 1},
        {"CHEFE", true, false, 1},
        {"CHEFE", true, true, 0},
    };
    nota(1, "0001", QDate(2025, 2, 1));
    carregar();
    TFPromissoria& w = open(FPromissoria);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.login) + (c.sim ? " yes" : " no"));
        // The login changes between clicks without reopening the window, so the right must be read
        // at each click.
        LoginUsuario = QString::fromLatin1(c.login);
        SeamScript script;
        if (c.pergunta)
            script.expectConfirm(kConfirmaExclusaoNota, c.sim);
        else
            script.expectInformation(kSemDireitoExcluirPromissorias);
        w.btnExcluir->click();
        // verify checks that this click showed exactly the scripted box.
        script.verify();
        EXPECT_EQ(inteiro("select count(*) from TNOTA_PROMISSORIA"), c.restantes);
    }
    // Once the only note has been deleted, there is nothing left to edit, so Alterar is disabled.
    EXPECT_FALSE(w.btnAlterar->isEnabled());
}

// The client window opens as a picker; the client it leaves goes into the
// note and the focus on to the box after the client, so that what is typed
// next is the issuer's name and never a code typed over the client's.
TEST_F(Promissorias, TheClientButtonTakesTheClientThePickerLeaves) {
    // Client 9 differs from the note's client 7, so taking the picker's client visibly changes
    // CLIENTE.
    executar("insert into TCLIENTE (CODIGO, NOME, TIPO_PESSOA) values (9, 'JOÃO', 'FÍSICA')");
    nota(1, "0001", QDate(2025, 2, 1));
    carregar();
    TFPromissoria& w = open(FPromissoria);
    w.btnAlterar->click();
    SeamScript script;
    // Inside the picker, ModoPesquisa is set. Locating client 9 leaves it as the current client
    // when the picker closes, and the note window takes that current client.
    script.expectModal("TFCliente", [](QDialog&) {
        EXPECT_TRUE(ModoPesquisa);
        ASSERT_TRUE(DM->TBCLIENTE->Locate("CODIGO", 9));
    });
    w.btnCliente->click();
    script.verify();
    EXPECT_EQ(DM->TBPROMISSORIA->FieldByName("CLIENTE").AsInteger(), 9);
    EXPECT_EQ(w.DBLookupComboBox1->Text(), QString::fromUtf8("JOÃO"));
    // DBEdit20 is the issuer-name box that follows the client list in the Enter order.
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit20);
    w.btnSalvar->click();
    EXPECT_EQ(inteiro("select CLIENTE from TNOTA_PROMISSORIA where CODIGO = 1"), 9);
}

// The consult opens on the month of today: February ends on the 28th, or on
// the 29th in a Gregorian leap year.
TEST_F(Promissorias, TheConsultOpensOnTheWholeMonthOfToday) {
    // The years cover the leap rules. 2024 is divisible by 4, so February has 29 days. 2100 is
    // divisible by 100 but not by 400, so it has 28. 2000 is divisible by 400, so it has 29. April
    // has 30 days, and December 31 ends the year.
    const struct {
        QDate hoje;
        const char* inicial;
        const char* final;
    } cases[] = {
        {QDate(2024, 2, 15), "01/02/2024", "29/02/2024"},
        {QDate(2025, 2, 1), "01/02/2025", "28/02/2025"},
        {QDate(2100, 2, 28), "01/02/2100", "28/02/2100"},
        {QDate(2000, 2, 3), "01/02/2000", "29/02/2000"},
        {QDate(2025, 4, 30), "01/04/2025", "30/04/2025"},
        {QDate(2025, 12, 31), "01/12/2025", "31/12/2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hoje.toString(Qt::ISODate).toStdString());
        // The clock is fixed inside the loop, so each consult opens under its own case's date.
        FixedClock relogio(c.hoje);
        TFConsultaNotasPromissorias& consulta = open(FConsultaNotasPromissorias);
        EXPECT_EQ(consulta.txtDataInicial->Text(), c.inicial);
        EXPECT_EQ(consulta.txtDataFinal->Text(), c.final);
        consulta.close();
    }
}

// The month's notes by issue date, the client's name beside its code; the
// note chosen becomes the note window's current note, an empty consult
// moves nothing.
TEST_F(Promissorias, ConsultarStandsOnTheNoteChosenAndAnEmptyConsultMovesNothing) {
    FixedClock relogio(QDate(2025, 2, 10));
    // Notes 1 and 2 fall inside February 2025. Note 3 (31 January) and note 4 (1 March) fall
    // outside, so the consult lists 2 and then 1, ordered by issue date.
    nota(1, "0001", QDate(2025, 2, 20));
    nota(2, "0002", QDate(2025, 2, 1));
    nota(3, "0003", QDate(2025, 1, 31));
    nota(4, "0004", QDate(2025, 3, 1));
    carregar();
    TFPromissoria& w = open(FPromissoria);
    // The window is made to stand on note 4 so that a move to note 2 is visible.
    DM->TBPROMISSORIA->Locate("CODIGO", 4);
    SeamScript script;
    script.expectModal("TFConsultaNotasPromissorias", [](QDialog& shown) {
        auto& consulta = static_cast<TFConsultaNotasPromissorias&>(shown);
        EXPECT_EQ(consulta.windowTitle(), QString::fromUtf8("Consulta de Notas Promissórias"));
        ClientDataset& lista = consulta.list();
        QStringList codigos;
        for (lista.First(); !lista.Eof(); lista.Next())
            codigos << lista.FieldByName("CODIGO").AsString();
        EXPECT_EQ(codigos, QStringList({"2", "1"}));
        EXPECT_EQ(lista.FieldByName("NOME_CLIENTE").AsString(),
                  "MARIA APARECIDA DOS SANTOS OLIVEIRA COSTA");
        lista.First();
        // Enter on the grid's first row chooses note 2 and closes the consult.
        QTest::keyClick(consulta.DBGrid1, Qt::Key_Return);
    });
    w.btnConsultar->click();
    EXPECT_EQ(CodigoPromissoriaSelecionada, 2);
    EXPECT_EQ(atual(), 2);

    script.expectModal("TFConsultaNotasPromissorias", [](QDialog& shown) {
        auto& consulta = static_cast<TFConsultaNotasPromissorias&>(shown);
        // No note falls in June, so the list is empty. Sair then leaves the selection at 0 and the
        // note window stays on note 2.
        consulta.txtDataInicial->setText("01/06/2025");
        consulta.txtDataFinal->setText("30/06/2025");
        consulta.btnAtualizar->click();
        consulta.btnSair->click();
    });
    w.btnConsultar->click();
    script.verify();
    EXPECT_EQ(CodigoPromissoriaSelecionada, 0);
    EXPECT_EQ(atual(), 2);
}

// "Imprimir" in the consult prints the note selected in its list, not the
// note the note window shows.
TEST_F(Promissorias, TheConsultPrintsTheNoteSelectedInItsList) {
    FixedClock relogio(QDate(2025, 2, 10));
    nota(1, "0001/2025", QDate(2025, 2, 1));
    nota(2, "0002/2025", QDate(2025, 2, 2));
    carregar();
    TFPromissoria& w = open(FPromissoria);
    // The window stands on note 1 while the consult's list stands on note 2. Only the printed page
    // can tell which note was printed.
    DM->TBPROMISSORIA->Locate("CODIGO", 1);
    SeamScript script;
    script.expectModal("TFConsultaNotasPromissorias", [&script](QDialog& shown) {
        auto& consulta = static_cast<TFConsultaNotasPromissorias&>(shown);
        consulta.list().Locate("CODIGO", 2);
        // The preview opens while the consult itself is modal, so it is scripted inside the
        // consult's handler, before the click that opens it.
        script.expectModal("ReportPreview", [](QDialog& preview) {
            const PreparedReport& pages = dynamic_cast<ReportPreview&>(preview).pages();
            ASSERT_EQ(pages.PageCount(), 1);
            EXPECT_NE(pages.page(1).findText("0002/2025"), nullptr);
            EXPECT_EQ(pages.page(1).findText("0001/2025"), nullptr);
        });
        consulta.btnImprimir->click();
        EXPECT_EQ(CodigoPromissoriaImpressao, 2);
        // The print window is made a child of the window that asked for it, here the consult.
        EXPECT_EQ(FImpressaoPromissorias->parent(), &consulta);
    });
    w.btnConsultar->click();
    script.verify();
}

// Pictures of the note window browsing and editing and of the consult, with
// long texts, for a look; every control shows whole, inside its window.
TEST_F(Promissorias, TheWindowsShowLongNotesWhole) {
    FixedClock relogio(QDate(2025, 2, 10));
    // Numbers are zero-padded to six digits, for example 7 gives "000007/2025-SP". The issue dates
    // run from 1 to 25 February, all inside the consult's month for 10 February 2025.
    for (int codigo = 1; codigo <= 25; ++codigo)
        nota(codigo, QStringLiteral("%1/2025-SP").arg(codigo, 6, 10, QLatin1Char('0')),
             QDate(2025, 2, codigo));
    carregar();
    // save waits briefly so the window paints, saves a picture, and then checks every visible
    // named child. Unnamed children are skipped.
    auto save = [](QWidget& window, const QString& name) {
        QTest::qWait(50);
        EXPECT_TRUE(window.grab().save(kPngFolder + "/" + name + ".png"));
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (!child->isVisible() || child->objectName().isEmpty())
                continue;
            // mapTo gives the child's top-left corner in window coordinates, so nested controls
            // are checked against the window and not against their own parent.
            const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
            EXPECT_TRUE(window.rect().contains(inWindow)) << child->objectName().toStdString();
        }
    };
    // Placed as on a desktop of 1366 × 768 less its panel (the test screen is smaller).
    const QRect desktop(0, 0, 1366, 728);
    // placementOn gives the geometry the window would take on the desktop size above, and it must
    // fit inside that desktop less kWindowFrameAllowance. setGeometry runs only after show and
    // processEvents, so the planned geometry replaces wherever the window first appeared.
    auto place = [ this, &desktop ](auto& variable) -> auto& {
        auto& window = createForm(variable, nullptr);
        windows_.emplace_back(&window);
        const QRect placed = window.placementOn(desktop);
        EXPECT_TRUE(desktop.marginsRemoved(kWindowFrameAllowance).contains(placed));
        window.show();
        QCoreApplication::processEvents();  // placed on the test screen first
        window.setGeometry(placed);
        return window;
    };
    TFPromissoria& w = place(FPromissoria);
    save(w, "TFPromissoria");
    w.btnAlterar->click();
    save(w, "TFPromissoria-editando");
    // Cancelar leaves no edit open before the window is closed.
    w.btnCancelar->click();
    w.close();
    save(place(FConsultaNotasPromissorias), "TFConsultaNotasPromissorias");
}

// dividirVencimento gives a two-digit day, the month's name and a four-digit year. Year 999 is
// padded to "0999", and an invalid date gives three empty strings.
TEST(VencimentoDaPromissoria, DayOfTwoDigitsMonthNameAndYearOfFour) {
    const struct {
        QDate vencimento;
        const char* dia;
        const char* mes;
        const char* ano;
    } cases[] = {
        {QDate(2025, 3, 5), "05", "Março", "2025"},
        {QDate(2024, 1, 31), "31", "Janeiro", "2024"},
        {QDate(2026, 12, 9), "09", "Dezembro", "2026"},
        {QDate(999, 6, 10), "10", "Junho", "0999"},
        {QDate(), "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vencimento.toString(Qt::ISODate).toStdString());
        const VencimentoPorPartes partes = dividirVencimento(c.vencimento);
        EXPECT_EQ(partes.dia, QString::fromUtf8(c.dia));
        EXPECT_EQ(partes.mes, QString::fromUtf8(c.mes));
        EXPECT_EQ(partes.ano, QString::fromUtf8(c.ano));
    }
    const QStringList meses = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                               "Maio",     "Junho",     "Julho",    "Agosto",
                               "Setembro", "Outubro",   "Novembro", "Dezembro"};
    // nomeDoMes maps 1 to 12 onto the names in calendar order, with meses.at(mes - 1) lining month
    // 1 up with index 0.
    for (int mes = 1; mes <= 12; ++mes) EXPECT_EQ(nomeDoMes(mes), meses.at(mes - 1));
}

// The note window's "Imprimir" prints its current note as stored now, with
// every caption and text, and leaves it current.
TEST_F(Promissorias, TheNoteWindowPrintsItsCurrentNoteOnOneFramedPage) {
    nota(1, "0001/2025", QDate(2025, 2, 10));
    nota(2, "0002/2025", QDate(2025, 2, 10));
    carregar();
    TFPromissoria& w = open(FPromissoria);
    DM->TBPROMISSORIA->Locate("CODIGO", 1);
    // The row changes in the table after the dataset has loaded it, so finding "CAMPINAS - SP" on
    // the page shows the print reads the stored note. The dataset's row would still say "SÃO JOSÉ
    // DOS CAMPOS - SP".
    executar("update TNOTA_PROMISSORIA set PAGAVEL_EM = 'CAMPINAS - SP' where CODIGO = 1");
    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& shown) {
        const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
        ASSERT_EQ(pages.PageCount(), 1);
        const PreparedPage& page = pages.page(1);
        page.toImage(2.0).save(kPngFolder + "/TFImpressaoPromissorias.png");

        // The stored 12345.67 must print as "12.345,67". The default due date of 5 March 2025
        // prints as "05", "Março" and "2025".
        for (const char* text : {"N°",
                                 "0001/2025",
                                 "Vencimento:",
                                 "05",
                                 "Março",
                                 "2025",
                                 "R$",
                                 "12.345,67",
                                 "Aos",
                                 "CINCO DIAS DO MÊS DE MARÇO DO ANO DE DOIS MIL E VINTE E CINCO",
                                 "DE MIL NOVECENTOS E TANTOS",
                                 "pagar",
                                 "PAGAREI",
                                 "por esta via única de NOTA PROMISSÓRIA",
                                 "a",
                                 "INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA",
                                 "CPF/CNPJ:",
                                 "12.345.678/0001-90",
                                 "ou à sua ordem, a quantia de ",
                                 "DOZE MIL, TREZENTOS E QUARENTA E CINCO REAIS",
                                 "E SESSENTA E SETE CENTAVOS",
                                 "em moeda corrente deste país, pagável em ",
                                 "CAMPINAS - SP",
                                 "EMITENTE",
                                 "MARIA APARECIDA DOS SANTOS OLIVEIRA COSTA",
                                 "DATA DA EMISSÃO",
                                 "10/02/2025",
                                 "CPF/CNPJ: ",
                                 "111.222.333-44",
                                 "Endereço",
                                 "RUA DAS ACÁCIAS, 987 - JARDIM PAULISTANO - CAMPINAS - SP",
                                 "Avalista 1",
                                 "JOSÉ CARLOS PEREIRA DA SILVA",
                                 "123.456.789-09",
                                 "Avalista 2",
                                 "ANA BEATRIZ FERNANDES DE ALMEIDA",
                                 "987.654.321-00"})
            EXPECT_NE(page.findText(QString::fromUtf8(text)), nullptr) << text;
        // Stored with the note, never printed.
        EXPECT_EQ(page.findText("DEZ DE FEVEREIRO DE DOIS MIL E VINTE E CINCO"), nullptr);
        // A text shown shorter than its full text means it was cut by its box.
        for (const PageItem& item : page.texts())  // nothing cut
            EXPECT_EQ(item.shownText, item.text) << item.text.toStdString();
    });
    w.btnImprimir->click();
    script.verify();
    EXPECT_EQ(CodigoPromissoriaImpressao, 1);
    EXPECT_EQ(FImpressaoPromissorias->parent(), &w);
    // Printing must not move the note window off note 1.
    EXPECT_EQ(atual(), 1);
}

// A note no longer stored prints blank rather than the note then current;
// without a note nothing is printed.
TEST_F(Promissorias, AGoneNotePrintsBlankAndNoNotePrintsNothing) {
    nota(1, "0001/2025", QDate(2025, 2, 10));
    carregar();
    // dono is only a parent for the print window and has no window of its own.
    QObject dono;
    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& shown) {
        const PreparedPage& page = dynamic_cast<ReportPreview&>(shown).pages().page(1);
        EXPECT_NE(page.findText("Vencimento:"), nullptr);
        EXPECT_EQ(page.findText("0001/2025"), nullptr);
        EXPECT_EQ(page.findText("Março"), nullptr);
    });
    // Code 99 matches no note, so the page shows its captions with no note texts.
    imprimirPromissoria(&dono, 99);
    // Code 0 shows no preview at all. The log's single entry is the preview from code 99.
    imprimirPromissoria(&dono, 0);
    script.verify();
    EXPECT_EQ(script.log(), QStringList({"modal: ReportPreview"}));
}

}  // namespace
