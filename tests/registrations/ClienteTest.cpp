// Clients: a client stored with every field and photo, found again by a part
// of the name or by its code, printed in the client list and picked by another
// window; the credit in use, deletion refused by referring rows, the blank
// masked boxes and a picture file that cannot be read.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <map>

#include "app/MenuLayout.h"
#include "app/UMenu.h"
#include "platform/data/ClientDataset.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "registrations/MenuRegistrations.h"
#include "registrations/UCliente.h"
#include "registrations/UImpressaoCliente.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/Typing.h"

namespace {

// Expected when the user lacks the right to delete. The check compares the stored flag exactly, so
// the later sign-in with "sim" gets this message and no confirmation is asked.
const QString kSemDireito =
    QStringLiteral("É necessário estar logado como administrador para excluir clientes!");
// Shown first whenever any referring table has rows for the client. A second message then names
// those tables.
const QString kRelacionado = QStringLiteral(
    "Não é possível excluir este cliente pois ele está lista em vendas e movimentações!");

// Each test starts with clients 1, 2 and 12. A new client therefore gets code 13, one past the
// highest code rather than the count. Name order is ANA, JOSÉ, MARIA.
class Clientes : public RegistrationFixture {
  protected:
    Clientes() {
        executar("insert into TCLIENTE (CODIGO, NOME, EMAIL) values (1, 'MARIA SOUZA', 'm@x')");
        // The doubled quote is the SQL escape for the apostrophe. The name later shows that a
        // quote typed in the search box is matched literally.
        executar("insert into TCLIENTE (CODIGO, NOME) values (2, 'ANA D''ÁVILA')");
        executar("insert into TCLIENTE (CODIGO, NOME) values (12, 'JOSÉ PERES')");
    }
    // Gives the box the focus and types into it, as the person does.
    static void fill(QWidget* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        typeText(box, text);
    }
    // Writes a 30×40 BMP filled with one colour and returns its path. The fixed size and colour
    // let the storedPhoto checks prove that the stored photo came from this file. A failed write
    // shows up here, not later as an unexplained dialog mismatch.
    static QString bitmap(const QTemporaryDir& dir, const QString& name, const QColor& color) {
        QImage image(30, 40, QImage::Format_RGB32);
        image.fill(color);
        const QString file = dir.filePath(name);
        EXPECT_TRUE(image.save(file, "BMP"));
        return file;
    }
    // Reads FOTO straight from the database, bypassing the form's dataset. An empty or unreadable
    // blob gives a null QImage, so the size and pixel checks that follow would fail.
    QImage storedPhoto(qint64 codigo) {
        Query query(banco());
        query.setSQL("select FOTO from TCLIENTE where CODIGO = :c");
        query.ParamByName("c").setAsInteger(codigo);
        query.Open();
        return QImage::fromData(query.FieldByName("FOTO").AsBlob());
    }
    // Walks rows up to the dataset's RecordCount, so it lists only what the current filter leaves.
    // A client without a name yields "".
    static QStringList gridNames(TFCliente& w) {
        QStringList names;
        for (int row = 0; row < DM->TBCLIENTE->RecordCount(); ++row)
            names << w.DBGrid1->cellText(row, 1);
        return names;
    }
};

TEST_F(Clientes, AClientWithEveryFieldAndPhotoIsStoredAndFoundByAPartOfTheName) {
    QTemporaryDir dir;
    const QString foto = bitmap(dir, "foto.bmp", Qt::darkGreen);
    TFCliente& w = open(FCliente);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Clientes");
    // The state list has 28 entries, with "XX" first.
    EXPECT_EQ(w.DBComboBox1->count(), 28);
    EXPECT_EQ(w.DBComboBox1->itemText(0), "XX");
    EXPECT_EQ(w.txtNome->objectName(), "txtNome");
    EXPECT_EQ(w.lblBusca->text(), "NOME: ");
    SeamScript script;
    w.btnNovo->click();
    // The placeholder row is stored as soon as Novo is pressed. The next select already finds code
    // 13 with the default person type "FÍSICA".
    EXPECT_EQ(w.currentCode(), 13);
    EXPECT_TRUE(w.DBEdit2->hasFocus());
    EXPECT_FALSE(w.DBEdit1->isEnabled());
    EXPECT_EQ(w.DBRadioGroup1->Value(), "FÍSICA");
    EXPECT_EQ(texto("select TIPO_PESSOA from TCLIENTE where CODIGO = 13"), "FÍSICA");

    // DBEdit2 already has the focus after Novo, so it is typed into directly. The remaining boxes
    // go through fill.
    typeText(w.DBEdit2, "joão da conceição");
    fill(w.DBEdit3, "rua das acácias, 10");
    // Eleven digits come back through the mask as "123.456.789-01". Likewise "01133334444" becomes
    // "(011)3333-4444" and "15031980" becomes "15/03/1980".
    fill(w.DBEdit4, "12345678901");
    fill(w.DBEdit5, "12.345.678-x");
    fill(w.DBEdit6, "centro");
    fill(w.DBEdit7, "são paulo");
    w.DBComboBox1->setFocus();
    // Emitting activated with the index of "SP" stands for the person's pick; UF is stored as
    // "SP".
    emit w.DBComboBox1->activated(w.DBComboBox1->findText("SP"));
    fill(w.DBEdit8, "01000-000");
    fill(w.DBEdit9, "15031980");
    fill(w.DBEdit10, "Joao@Mail.com");
    fill(w.DBEdit11, "Joao.Msg@Mail.com");
    fill(w.DBEdit12, "01133334444");
    fill(w.DBEdit13, "01144445555");
    fill(w.DBEdit14, "01199998888");
    fill(w.DBEdit15, "12.345.678/0001-90");
    fill(w.DBEdit16, "isento");
    fill(w.DBEdit17, "pedro da conceição");
    fill(w.DBEdit18, "rita da conceição");
    fill(w.DBEdit19, "av. paulista, 1000");
    fill(w.DBEdit20, "2500,50");
    fill(w.DBEdit21, "1000");
    fill(w.DBMemo1, "Paga em dia.");
    // Option 1 is stored as "JURÍDICA".
    w.DBRadioGroup1->choose(1);
    // The scripted file dialog answers with the bitmap's path. DBImage1Click loads it because the
    // record is being edited.
    script.expectOpenFile(foto);
    w.DBImage1Click();
    w.btnSalvar->click();
    script.verify();
    EXPECT_TRUE(w.btnNovo->isEnabled());

    Query row(banco());
    row.setSQL("select * from TCLIENTE where CODIGO = 13");
    row.Open();
    // Text columns come back upper-cased, accents included. EMAIL, EMAILCOMUNICADOR and OBSERVACAO
    // are the exceptions: they keep the case typed.
    const std::pair<const char*, const char*> expected[] = {
        {"NOME", "JOÃO DA CONCEIÇÃO"},
        {"ENDERECO", "RUA DAS ACÁCIAS, 10"},
        {"CPF", "123.456.789-01"},
        {"RG", "12.345.678-X"},
        {"BAIRRO", "CENTRO"},
        {"CIDADE", "SÃO PAULO"},
        {"UF", "SP"},
        {"CEP", "01000-000"},
        {"DATANASC", "15/03/1980"},
        {"EMAIL", "Joao@Mail.com"},
        {"EMAILCOMUNICADOR", "Joao.Msg@Mail.com"},
        {"TELEFONE1", "(011)3333-4444"},
        {"TELEFONE2", "(011)4444-5555"},
        {"CELULAR", "(011)9999-8888"},
        {"CNPJ", "12.345.678/0001-90"},
        {"INSCESTADUAL", "ISENTO"},
        {"NOME_PAI", "PEDRO DA CONCEIÇÃO"},
        {"NOME_MAE", "RITA DA CONCEIÇÃO"},
        {"ENDERECO_PROFISSIONAL", "AV. PAULISTA, 1000"},
        {"OBSERVACAO", "Paga em dia."},
        {"TIPO_PESSOA", "JURÍDICA"},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(row.FieldByName(column).AsString(), QString::fromUtf8(value)) << column;
    // "2500,50", typed with a decimal comma, is stored as 2500.5.
    EXPECT_DOUBLE_EQ(row.FieldByName("RENDA").AsFloat(), 2500.5);
    EXPECT_DOUBLE_EQ(row.FieldByName("LIMITE_CREDITO").AsFloat(), 1000.0);
    const QImage stored = storedPhoto(13);
    EXPECT_EQ(stored.size(), QSize(30, 40));
    EXPECT_EQ(stored.pixelColor(3, 3), QColor(Qt::darkGreen));

    // Found again by a part of the name typed in lower case, accents included.
    w.PageControl1->setCurrentIndex(1);
    // Switching to page 1 gives the search box the focus.
    EXPECT_TRUE(w.txtNome->hasFocus());
    typeText(w.txtNome, "conceição");
    // The box upper-cases what is typed. The match is on a part of the stored name.
    EXPECT_EQ(w.txtNome->text(), "CONCEIÇÃO");
    EXPECT_EQ(gridNames(w), QStringList{"JOÃO DA CONCEIÇÃO"});
    // mkpath creates the folder first, because QImage::save returns false when the folder is
    // missing.
    QDir().mkpath(QDir::tempPath() + "/clients");
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/clients/TFCliente-consulta.png"));
    // The list opens the record: the filter goes, the client found stays current.
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.txtNome->text(), "");
    // Four rows means the three fixture clients plus the new one, so the filter has been removed.
    EXPECT_EQ(DM->TBCLIENTE->RecordCount(), 4);
    EXPECT_EQ(w.currentCode(), 13);
    EXPECT_EQ(w.DBEdit2->text(), QStringLiteral("JOÃO DA CONCEIÇÃO"));
    // On the data page RENDA is shown as currency, with a space after R$.
    EXPECT_EQ(w.DBEdit20->text(), "R$ 2.500,50");
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + "/clients/TFCliente.png"));
}

TEST_F(Clientes, SearchTextIsMatchedAsTypedAndDigitsFindAClientCode) {
    // A client whose NOME is null sorts first in the grid and shows as "".
    executar("insert into TCLIENTE (CODIGO) values (20)");  // a client without a name
    TFCliente& w = open(FCliente, 1);
    EXPECT_EQ(gridNames(w), QStringList({"", "ANA D'ÁVILA", "JOSÉ PERES", "MARIA SOUZA"}));
    struct Case {
        QString typed;
        QStringList names;
    };
    // Each text is matched as literal characters. "%" and "_" find nothing, so they do not act as
    // wildcards. The quoted text finds nothing, and the apostrophe case finds exactly ANA D'ÁVILA.
    for (const Case& c : {Case{"d'áv", {"ANA D'ÁVILA"}}, Case{"%", {}}, Case{"_", {}},
                          Case{"' or ''='", {}}, Case{"pe", {"JOSÉ PERES"}}}) {
        w.txtNome->clear();
        typeText(w.txtNome, c.typed);
        EXPECT_EQ(gridNames(w), c.names) << c.typed.toStdString();
    }
    // No name holds "12": every client shows, client 12 current.
    w.txtNome->clear();
    // No name contains "12", so the digits are taken as a code. The filter is lifted (four rows)
    // and client 12 becomes current.
    typeText(w.txtNome, "12");
    EXPECT_EQ(DM->TBCLIENTE->RecordCount(), 4);
    EXPECT_EQ(w.currentCode(), 12);
    // Digits that are no code leave every client listed; a name with digits is a name.
    w.txtNome->clear();
    // No client has this code, so all four rows stay listed.
    typeText(w.txtNome, "99999999999999999999");
    EXPECT_EQ(DM->TBCLIENTE->RecordCount(), 4);
    // Once a name contains "12", the name match wins over the code lookup.
    executar("insert into TCLIENTE (CODIGO, NOME) values (21, 'LOJA 12')");
    // Refresh lets the open dataset see the row inserted through SQL.
    DM->TBCLIENTE->Refresh();
    w.txtNome->clear();
    typeText(w.txtNome, "12");
    EXPECT_EQ(gridNames(w), QStringList{"LOJA 12"});
    // IsNumeric accepts an empty string and rejects an embedded space.
    EXPECT_TRUE(TFCliente::IsNumeric(""));
    EXPECT_FALSE(TFCliente::IsNumeric("1 2"));
    // Backspace in the list goes back to the search box.
    w.DBGrid1->setFocus();
    QTest::keyClick(w.DBGrid1, Qt::Key_Backspace);
    EXPECT_TRUE(w.txtNome->hasFocus());
}

TEST_F(Clientes, TheCreditInUseCountsInstalmentsNeitherPaidNorCancelled) {
    // Each row is (code, client, value, state). For client 1, only 100 ABERTO and 20,50 ATRASADO
    // count, giving R$120,50. Every spelling of PAGO and CANCELADO, and the row with a null state,
    // is left out. Client 12 owes 3.000.000.
    const char* parcelas[] = {
        "(1, 1, 100, 'ABERTO')",     "(2, 1, 20.5, 'ATRASADO')",  "(3, 1, 1000, 'PAGO')",
        "(4, 1, 1000, 'Pago')",      "(5, 1, 1000, 'pago')",      "(6, 1, 1000, 'CANCELADO')",
        "(7, 1, 1000, 'Cancelado')", "(8, 1, 1000, 'cancelado')", "(9, 12, 3000000, 'ABERTO')",
        "(10, 1, 7, null)",
    };
    for (const char* parcela : parcelas)
        executar(QStringLiteral("insert into TCONTREC (CODIGO, CLIENTE, VALOR, ESTADO) values ") +
                 QString::fromLatin1(parcela));
    TFCliente& w = open(FCliente);
    EXPECT_EQ(w.lblCreditoUsado->text(), "R$120,50");
    // Name order: ANA, JOSÉ, MARIA. Ana owes nothing.
    w.DBNavigator1->click(DBNavigator::First);
    EXPECT_EQ(w.currentCode(), 2);
    EXPECT_EQ(w.lblCreditoUsado->text(), "R$0,00");
    w.DBNavigator1->click(DBNavigator::Next);
    // The label uses dot thousands and a decimal comma, with no space after R$.
    EXPECT_EQ(w.lblCreditoUsado->text(), "R$3.000.000,00");
    w.DBNavigator1->click(DBNavigator::Last);
    EXPECT_EQ(w.lblCreditoUsado->text(), "R$120,50");

    // A new client owes nothing; cancelling it shows the current client's again.
    w.btnNovo->click();
    // The new placeholder has no instalments, so the label shows zero.
    EXPECT_EQ(w.lblCreditoUsado->text(), "R$0,00");
    w.btnCancelar->click();
    // Cancelar removes the placeholder row, leaving three clients.
    EXPECT_EQ(inteiro("select count(*) from TCLIENTE"), 3);
    // The client current after cancelling is not fixed here. The map checks that the label matches
    // whichever client is current.
    const std::map<qint64, QString> credito = {
        {1, "R$120,50"}, {2, "R$0,00"}, {12, "R$3.000.000,00"}};
    EXPECT_EQ(w.lblCreditoUsado->text(), credito.at(w.currentCode()));
}

TEST_F(Clientes, AClientReferredToElsewhereIsNotDeleted) {
    // A PAGO instalment still blocks deletion, although it does not count toward the credit in
    // use.
    executar("insert into TCONTREC (CODIGO, CLIENTE, VALOR, ESTADO) values (1, 1, 10, 'PAGO')");
    executar("insert into TCHEQUE (CODIGO, CLIENTE) values (1, 12)");
    executar("insert into TVENDAS (CODIGO, CLIENTE) values (1, 12)");
    TFCliente& w = open(FCliente);
    SeamScript script;
    struct Case {
        qint64 cliente;
        QString listed;
    };
    // After the comma prefix, the second message lists each referring table in a fixed order.
    for (const Case& c : {Case{1, ", Contas à Receber(Parcelas)"}, Case{12, ", Cheques, Vendas"}}) {
        ASSERT_TRUE(DM->TBCLIENTE->Locate("CODIGO", c.cliente));
        script.expectConfirm(kConfirmaExclusao, true)
            .expectInformation(kRelacionado)
            .expectInformation(kTabelasRelacionadas + c.listed);
        w.btnExcluir->click();
        script.verify();
    }
    // Client 2 is referred to by three other tables; all three are listed.
    executar("insert into TMOVIMENTACAO (CODIGO, CLIENTE) values (1, 2)");
    executar("insert into TNOTA_PROMISSORIA (CODIGO, CLIENTE) values (1, 2)");
    executar("insert into TORCAMENTO (CODIGO, CLIENTE) values (1, 2)");
    ASSERT_TRUE(DM->TBCLIENTE->Locate("CODIGO", 2));
    script.expectConfirm(kConfirmaExclusao, true)
        .expectInformation(kRelacionado)
        .expectInformation(kTabelasRelacionadas +
                           ", Movimentações no Estoque, Notas Promissórias, Orçamentos");
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TCLIENTE"), 3);

    // Without the right ("sim" is not "SIM") nothing is asked.
    executar("delete from TORCAMENTO");
    executar("delete from TNOTA_PROMISSORIA");
    executar("delete from TMOVIMENTACAO");
    signIn("LUIZ", "ADMINISTRADOR", "sim");
    script.expectInformation(kSemDireito);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TCLIENTE"), 3);

    // Switching the login name lets the deletion through, so the right follows LoginUsuario.
    LoginUsuario = "CHEFE";
    script.expectConfirm(kConfirmaExclusao, true).expectInformation(kRegistroExcluido);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TCLIENTE where CODIGO = 2"), 0);
}

TEST_F(Clientes, APictureThatCannotBeReadIsReportedAndStoresNothing) {
    QTemporaryDir dir;
    const QString foto = bitmap(dir, "foto.bmp", Qt::red);
    // The file has a .bmp name but holds text, so it cannot be decoded.
    const QString falsa = dir.filePath("falsa.bmp");
    {
        QFile file(falsa);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("isto não é uma imagem");
    }
    TFCliente& w = open(FCliente);
    ASSERT_TRUE(DM->TBCLIENTE->Locate("CODIGO", 1));
    SeamScript script;
    // Nothing is scripted here. A file dialog opened while browsing would make verify fail.
    w.DBImage1Click();  // browsing: no dialog
    w.btnAlterar->click();
    script.expectOpenFile(foto);
    w.DBImage1Click();
    w.btnSalvar->click();
    script.verify();
    ASSERT_EQ(storedPhoto(1).pixelColor(1, 1), QColor(Qt::red));

    w.btnAlterar->click();
    // A cancelled dialog leaves the picture unchanged.
    script.expectOpenFile(std::nullopt);
    w.DBImage1Click();
    script.expectOpenFile(falsa).expectErrorContaining("não é uma imagem válida");
    // A mouse click on the image opens the same dialog as DBImage1Click.
    QTest::mouseClick(w.DBImage1, Qt::LeftButton);
    // For a file that does not exist, the error names the file.
    script.expectOpenFile(dir.filePath("sumiu.bmp")).expectErrorContaining("sumiu.bmp");
    QTest::mouseClick(w.DBImage1, Qt::LeftButton);
    // After both failures the red picture loaded earlier is still shown. Saving stores it again.
    EXPECT_FALSE(w.DBImage1->picture().isNull());
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(storedPhoto(1).pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(Clientes, BlankMaskedBoxesAreLeftWithEnter) {
    TFCliente& w = open(FCliente);
    SeamScript script;
    w.btnNovo->click();
    struct Case {
        DBEdit* box;
        QWidget* next;
        QString shownAfter;
    };
    for (const Case& c :
         {Case{w.DBEdit4, w.DBEdit5, "   .   .   -  "}, Case{w.DBEdit9, w.DBEdit10, "31/12/1899"},
          Case{w.DBEdit12, w.DBEdit13, "(   )    -    "}}) {
        c.box->setFocus();
        QTest::keyClick(c.box, Qt::Key_Return);
        EXPECT_TRUE(c.next->hasFocus()) << c.box->objectName().toStdString();
        EXPECT_EQ(c.box->Text(), c.shownAfter);
    }
    // Up on a blank phone goes back without a mask error.
    w.DBEdit13->setFocus();
    // Up moves to the previous box.
    QTest::keyClick(w.DBEdit13, Qt::Key_Up);
    EXPECT_TRUE(w.DBEdit12->hasFocus());
    // The state list moves on with Enter and keeps Down for its list.
    w.DBComboBox1->setFocus();
    // Enter moves from the state list on to the CEP box.
    QTest::keyClick(w.DBComboBox1, Qt::Key_Return);
    EXPECT_TRUE(w.DBEdit8->hasFocus());
    w.btnSalvar->click();
    script.verify();
    // The blank date is saved as 31/12/1899.
    EXPECT_EQ(texto("select DATANASC from TCLIENTE where CODIGO = 13"), "31/12/1899");
}

// The masked boxes are wider than their mask text. A click at the middle of
// a blank one, as a person clicks, then the digits: the CPF, the birth date
// and the phones are stored as typed, never left empty. A click past the
// text of a filled date, then the whole date typed: that date is stored.
TEST_F(Clientes, AClickAtTheMiddleOfAMaskedBoxThenTheDigitsStoresWhatWasTyped) {
    TFCliente& w = open(FCliente);
    // The window is activated so that mouse clicks move the focus as they would for a person.
    activate(&w);
    SeamScript script;
    w.btnNovo->click();
    const auto clickAndType = [&w](DBEdit* box, int x, const QString& digits) {
        // Moving the focus elsewhere first makes each click a real focus change onto the box.
        w.DBEdit2->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(x, box->height() / 2));
        ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
        typeText(box, digits);
    };
    const struct {
        DBEdit* box;
        const char* digits;
    } boxes[] = {
        {w.DBEdit4, "12345678909"},  {w.DBEdit9, "07091985"},     {w.DBEdit12, "01932541234"},
        {w.DBEdit13, "01133334444"}, {w.DBEdit14, "01998887777"},
    };
    for (const auto& c : boxes)
        clickAndType(c.box, c.box->width() / 2, QString::fromLatin1(c.digits));
    w.btnSalvar->click();
    script.verify();
    // Concatenated, DATANASC comes out as year-month-day. Selected alone it reads day/month/year,
    // as the last check shows.
    EXPECT_EQ(texto("select CPF || '|' || DATANASC || '|' || TELEFONE1 || '|' || TELEFONE2 || '|' "
                    "|| CELULAR from TCLIENTE where CODIGO = 13"),
              "123.456.789-09|1985-09-07|(019)3254-1234|(011)3333-4444|(019)9888-7777");

    w.btnAlterar->click();
    // A click 6 pixels from the right edge lands past the text of the filled date. The eight
    // digits then replace the date.
    clickAndType(w.DBEdit9, w.DBEdit9->width() - 6, QStringLiteral("28022026"));
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(texto("select DATANASC from TCLIENTE where CODIGO = 13"), "28/02/2026");
}

TEST_F(Clientes, AnotherWindowPicksAClientAndTheCodeOfTheCurrentOneOnEveryClose) {
    SeamScript script;
    // The opener's side of the picker protocol.
    auto pick = [&](const std::function<void(TFCliente&)>& act) {
        // The opener sets the flag before creating the window.
        ModoPesquisa = true;
        TFCliente& w = createForm(FCliente, nullptr);
        w.PageControl1->setCurrentIndex(1);
        script.expectModal("TFCliente", [&](QDialog& shown) {
            EXPECT_EQ(&shown, FCliente.data());
            activate(&w);
            act(w);
        });
        // showModal returns only after the scripted callback has closed the window.
        showModal(w);
        script.verify();
        EXPECT_TRUE(ModoPesquisa);  // the picker leaves its flag as it was
    };
    pick([](TFCliente& w) {
        typeText(w.txtNome, "maria");
        w.DBGrid1->setFocus();
        // Enter in the list picks the client and closes the window.
        QTest::keyClick(w.DBGrid1, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    // Code 1 is MARIA SOUZA, the only name that contains "maria".
    EXPECT_EQ(CodigoClienteSelecionado, 1);

    // Closed without picking: the current client's code all the same.
    pick([](TFCliente& w) {
        ASSERT_TRUE(DM->TBCLIENTE->Locate("CODIGO", 12));
        w.close();
    });
    EXPECT_EQ(CodigoClienteSelecionado, 12);

    // Closed while a new client is being typed: the placeholder is deleted and
    // its code never reaches the opener.
    pick([](TFCliente& w) {
        w.PageControl1->setCurrentIndex(0);
        w.btnNovo->click();
        EXPECT_EQ(w.currentCode(), 13);
        typeText(w.DBEdit2, "abandonado");
        w.close();
    });
    // Three rows remain, so closing deleted the placeholder 13.
    EXPECT_EQ(inteiro("select count(*) from TCLIENTE"), 3);
    EXPECT_NE(CodigoClienteSelecionado, 13);
    // The code handed back belongs to a stored client.
    EXPECT_GT(CodigoClienteSelecionado, 0);
    // The window was created with no owner, so the test deletes it.
    delete FCliente.data();
}

TEST_F(Clientes, TheClientListPrintsEveryClientInNameOrder) {
    TFCliente& w = open(FCliente);
    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& shown) {
        const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
        ASSERT_EQ(pages.PageCount(), 1);
        const PreparedPage& page = pages.page(1);
        page.toImage(1.5).save(QDir::tempPath() + "/clients/TFImpressaoCliente.png");
        QStringList texts;
        for (const PageItem& item : page.texts())
            if (!item.text.isEmpty())
                texts << item.text;
        // Empty texts are dropped, so the first five items are the heading and the column titles.
        EXPECT_EQ(texts.mid(0, 5),
                  QStringList({"LISTA DE CLIENTES", "Código", "Nome", "Endereço", "Telefone"}));
        EXPECT_TRUE(page.findText("LISTA DE CLIENTES")->font.bold());
        // Rows come in name order. Client 12 shows its address and phone, while the other clients
        // have only code and name because their empty cells are dropped.
        EXPECT_EQ(texts.mid(5), QStringList({"2", "ANA D'ÁVILA", "12", "JOSÉ PERES", "RUA B",
                                             "(011)2222-3333", "1", "MARIA SOUZA"}));
        // The page carries no company header.
        EXPECT_EQ(page.findTextStartingWith("Merivox"), nullptr);
        EXPECT_EQ(page.findText("Empresa: "), nullptr);
    });
    // The update runs before printing, so the report must read the database at print time.
    executar(
        "update TCLIENTE set ENDERECO = 'RUA B', TELEFONE1 = '(011)2222-3333' where CODIGO = 12");
    QDir().mkpath(QDir::tempPath() + "/clients");
    w.btnImprimir->click();
    script.verify();
    // The report window is created as a child of the client window.
    EXPECT_EQ(FImpressaoCliente->parent(), &w);
    EXPECT_EQ(w.btnImprimir->toolTip(), "Tecla de Atalho: F8");
}

TEST_F(Clientes, TheMainWindowOpensTheClientsWithoutPicking) {
    // Registers the registration windows so that the menu can open them.
    registerRegistrationWindows();
    TFMenu menu;
    // The global points at a menu on the stack. It is reset to nullptr before the menu is
    // destroyed.
    FMenu = &menu;
    menu.show();
    SeamScript script;
    for (const char* item : {"Clientes", "btnContato"}) {
        // The flag is set before each opening. Both the menu item and the button clear it, so the
        // window opens without picking.
        ModoPesquisa = true;
        script.expectModal("TFCliente", [](QDialog& shown) {
            EXPECT_EQ(&shown, FCliente.data());
            EXPECT_FALSE(ModoPesquisa);
        });
        if (QString(item) == "Clientes")
            menu.item(item)->trigger();
        else
            menu.button(item)->click();
        script.verify();
    }
    menu.hide();
    FMenu = nullptr;
}

}  // namespace
