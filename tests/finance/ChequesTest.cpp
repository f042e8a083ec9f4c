// Cheques: the four checks of Salvar in their order, the nature and date of
// a new cheque, the pickers and their keys, the delete right, and the
// consult with its radio choice, its report and its spreadsheet.
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "finance/UCheques.h"
#include "finance/UConsultaCheques.h"
#include "finance/URelatorioCheques.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Processes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "tests/finance/FinanceFixture.h"
#include "tests/report/XlsxTools.h"
#include "tests/support/SeamScript.h"

namespace {

const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");

class Cheques : public FinanceFixture {
  protected:
    Cheques() {
        bancoCadastrado(1, "BANCO DO BRASIL S.A.");
        bancoCadastrado(2, "CAIXA ECONÔMICA FEDERAL");
        cliente(1, "MARIA APARECIDA DOS SANTOS OLIVEIRA");
        cliente(2, "JOÃO BATISTA FERREIRA");
        fornecedor(1, "METALÚRGICA SÃO JOSÉ LTDA");
        fornecedor(2, "DISTRIBUIDORA DE AÇO PARAÍBA LTDA");
        conta(1, "12345-6", 0, "0001");
        conta(2, "98765-4", 0, "3456-7");
        carregar();
    }

    TFCheques& abrir(const QString& natureza) {
        NaturezaCheque = natureza;
        filtrar(*DM->TBCHEQUE, natureza);
        return open(FCheques);
    }

    static void preencher(TFCheques& w, const QVariant& banco, const QVariant& valor,
                          const QVariant& numero, const QVariant& cliente,
                          const QVariant& fornecedor) {
        ClientDataset& cheque = w.dataset();
        cheque.FieldByName("BANCO").setValue(banco);
        cheque.FieldByName("VALOR").setValue(valor);
        cheque.FieldByName("NUMERO_CHEQUE").setValue(numero);
        cheque.FieldByName("CLIENTE").setValue(cliente);
        cheque.FieldByName("FORNECEDOR").setValue(fornecedor);
    }
};

// Each failing check is told in its order and takes the focus, which ends on
// the last one; the entry stays open until all pass. A supplier alone is
// enough, a negative value is accepted.
TEST_F(Cheques, TheFourChecksInOrder) {
    const QString banco = kInformeBanco, valor = kInformeValor, numero = kInformeNumero,
                  parte = kInformeClienteFornecedor;
    const QVariant nada;
    const struct {
        const char* caso;
        QVariant banco, valor, numero, cliente, fornecedor;
        QStringList mensagens;
        const char* foco;  // nullptr: saved
    } casos[] = {
        {"tudo informado", 1, 250.0, "000123", 1, nada, {}, nullptr},
        {"só fornecedor", 2, 80.0, "000124", nada, 1, {}, nullptr},
        {"valor negativo", 1, -50.0, "000125", 2, nada, {}, nullptr},
        {"nem cliente nem fornecedor", 1, 10.0, "000126", 99, 98, {parte}, "DBEdit8"},
        {"valor zero", 1, 0.0, "000127", 1, nada, {valor}, "DBEdit5"},
        {"banco inexistente e sem número", 99, 10.0, "", 1, nada, {banco, numero}, "DBEdit7"},
        {"tudo faltando", nada, nada, nada, nada, nada, {banco, valor, numero, parte}, "DBEdit8"},
    };
    TFCheques& w = abrir("RECEBIDO");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        SeamScript script;
        for (const QString& mensagem : c.mensagens) script.expectInformation(mensagem);
        w.btnNovo->click();
        const qint64 codigo = w.currentCode();
        preencher(w, c.banco, c.valor, c.numero, c.cliente, c.fornecedor);
        w.btnSalvar->click();
        script.verify();
        if (!c.foco) {
            EXPECT_FALSE(w.btnSalvar->isEnabled());
            EXPECT_EQ(inteiro(QStringLiteral("select count(*) from TCHEQUE where CODIGO = %1 and"
                                             " NUMERO_CHEQUE = '%2'")
                                  .arg(codigo)
                                  .arg(c.numero.toString())),
                      1);
            continue;
        }
        EXPECT_TRUE(w.btnSalvar->isEnabled());
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
        w.btnCancelar->click();
        EXPECT_EQ(
            inteiro(QStringLiteral("select count(*) from TCHEQUE where CODIGO = %1").arg(codigo)),
            0);
    }
}

// A new cheque carries the opener's nature and today's date.
TEST_F(Cheques, NovoWritesTheNatureAndToday) {
    FixedClock relogio(QDate(2024, 2, 29));
    TFCheques& w = abrir("EMITIDO");
    w.btnNovo->click();
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit7);
    EXPECT_EQ(w.dataset().FieldByName("DATA").AsDate(), QDate(2024, 2, 29));
    preencher(w, 1, 1500.0, "000777", QVariant(), 2);
    w.btnSalvar->click();
    EXPECT_EQ(inteiro("select count(*) from TCHEQUE where NATUREZA = 'EMITIDO' and"
                      " DATA = '2024-02-29' and FORNECEDOR = 2"),
              1);
}

// Each picker copies from the row its window was left on; the keys act only
// while the pickers are enabled, and F11 never. After the client or the
// supplier the focus goes on to the next box, not back to the code picked.
TEST_F(Cheques, PickersCopyTheCurrentRowOfTheirWindow) {
    TFCheques& w = abrir("RECEBIDO");
    SeamScript script;
    QTest::keyClick(&w, Qt::Key_F6);  // browsing: nothing opens
    script.verify();
    w.btnNovo->click();
    script.expectModal("TFBanco", [](QDialog&) { DM->TBBANCO->Locate("CODIGO", 2); });
    QTest::keyClick(&w, Qt::Key_F6);
    script.verify();
    EXPECT_EQ(w.dataset().FieldByName("BANCO").AsInteger(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.DBLookupComboBox1);

    script.expectModal("TFContaBancaria", [](QDialog&) { DM->TBCONTBANC->Locate("CODIGO", 2); });
    QTest::keyClick(&w, Qt::Key_F3);
    script.verify();
    EXPECT_EQ(w.dataset().FieldByName("AGENCIA").AsString(), "3456-7");
    EXPECT_EQ(w.dataset().FieldByName("CONTA").AsString(), "98765-4");
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit2);

    ModoPesquisa = false;
    script.expectModal("TFCliente", [](QDialog&) {
        EXPECT_TRUE(ModoPesquisa);
        DM->TBCLIENTE->Locate("CODIGO", 2);
    });
    QTest::keyClick(&w, Qt::Key_F9);
    script.verify();
    EXPECT_EQ(w.dataset().FieldByName("CLIENTE").AsInteger(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit12);  // the box after the client

    QTest::keyClick(&w, Qt::Key_F11);
    script.verify();
    script.expectModal("TFFornecedor", [](QDialog&) { DM->TBFORNECEDOR->Locate("CODIGO", 2); });
    w.btnFornecedor->click();
    script.verify();
    EXPECT_EQ(w.dataset().FieldByName("FORNECEDOR").AsInteger(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit10);  // the box after the supplier
    w.btnCancelar->click();
}

// Deleting asks for the right read now, then for a confirmation.
TEST_F(Cheques, DeletingNeedsTheRightAndAYes) {
    usuario("CAIXA", "PADRAO", "NAO");
    cheque(1, "EMITIDO", 1, 100, QDate(2024, 3, 1), "000001", 1);
    DM->TBCHEQUE->Refresh();
    TFCheques& w = abrir("EMITIDO");
    SeamScript script;
    LoginUsuario = "CAIXA";
    script.expectInformation("É necessário estar logado como administrador para excluir cheques!");
    w.btnExcluir->click();
    LoginUsuario = "CHEFE";
    script.expectConfirm(kConfirmaExclusao, false).expectConfirm(kConfirmaExclusao, true);
    w.btnExcluir->click();
    EXPECT_EQ(inteiro("select count(*) from TCHEQUE"), 1);
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TCHEQUE"), 0);
    EXPECT_FALSE(w.btnExcluir->isEnabled());
}

class ConsultaCheques : public Cheques {
  protected:
    static void escolher(TFConsultaCheques& w, const QString& natureza) {
        for (QRadioButton* radio : w.RGNatureza->findChildren<QRadioButton*>())
            if (radio->text() == natureza)
                radio->click();
        w.btnAtualizar->click();
    }
    static QStringList codigos(ClientDataset& list) {
        QStringList codes;
        for (list.First(); !list.Eof(); list.Next()) codes << list.FieldByName("CODIGO").AsString();
        return codes;
    }
};

// Cheques of both natures saved through the window are listed under each
// radio choice within the month (February of a leap year to the 29th);
// a cheque whose bank does not exist is not.
TEST_F(ConsultaCheques, BothNaturesListedUnderTheirChoice) {
    FixedClock relogio(QDate(2024, 2, 29));
    for (const char* natureza : {"EMITIDO", "RECEBIDO"}) {
        TFCheques& w = abrir(natureza);
        w.btnNovo->click();
        preencher(w, 1, 320.5, natureza, 1, QVariant());
        w.btnSalvar->click();
        w.close();
    }
    cheque(3, "RECEBIDO", 77, 10, QDate(2024, 2, 3), "SEM BANCO", 1);
    cheque(4, "RECEBIDO", 1, 10, QDate(2024, 3, 1), "MARÇO", 1);
    TFConsultaCheques& w = open(FConsultaCheques);
    EXPECT_EQ(w.txtDataInicial->text(), "01/02/2024");
    EXPECT_EQ(w.txtDataFinal->text(), "29/02/2024");
    EXPECT_EQ(codigos(w.list()), QStringList({"1", "2"}));
    escolher(w, "EMITIDO");
    EXPECT_EQ(codigos(w.list()), QStringList({"1"}));
    escolher(w, "RECEBIDO");
    EXPECT_EQ(codigos(w.list()), QStringList({"2"}));
    w.list().First();
    EXPECT_EQ(w.list().FieldByName("nome_banco").AsString(), "BANCO DO BRASIL S.A.");
    EXPECT_EQ(w.list().FieldByName("clientes").AsString(), "MARIA APARECIDA DOS SANTOS OLIVEIRA");
    emit w.DBGrid1->DblClick();
    EXPECT_FALSE(w.isVisible());
}

// The report shows one block per listed cheque, white then cream, and no
// page footer.
TEST_F(ConsultaCheques, TheReportPreviewsTheListedCheques) {
    FixedClock relogio(QDate(2024, 3, 20));
    cheque(1, "EMITIDO", 1, 1234.56, QDate(2024, 3, 2), "000101", QVariant(), 1);
    cheque(2, "RECEBIDO", 2, 789.1, QDate(2024, 3, 5), "000102", 2);
    cheque(3, "RECEBIDO", 1, 5, QDate(2024, 3, 6), "000103", 1);
    TFConsultaCheques& w = open(FConsultaCheques);
    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& shown) {
        const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
        ASSERT_EQ(pages.PageCount(), 1);
        const PreparedPage& page = pages.page(1);
        EXPECT_TRUE(page.findText(kListaDeCheques));
        for (const char* numero : {"000101", "000102", "000103"})
            EXPECT_TRUE(page.findText(QString::fromLatin1(numero))) << numero;
        EXPECT_TRUE(page.findText("METALÚRGICA SÃO JOSÉ LTDA"));
        EXPECT_TRUE(page.findText("CAIXA ECONÔMICA FEDERAL"));
        std::vector<QColor> faixas;
        for (const PageItem& band : page.itemsOfKind(PageItem::Kind::Band)) {
            EXPECT_NE(band.name, "QRBandRodape");
            if (band.name == "QRBandDetalhe")
                faixas.push_back(band.color);
        }
        ASSERT_EQ(faixas.size(), 3u);
        EXPECT_EQ(faixas[0], QColor(Qt::white));
        EXPECT_EQ(faixas[1], clCream);
        EXPECT_EQ(faixas[2], QColor(Qt::white));
    });
    w.btnImprimir->click();
    script.verify();
}

// The spreadsheet: the 19 field names in their order on row 1, then one
// listed cheque a row with typed cells; without a program the person is told
// which file was written.
TEST_F(ConsultaCheques, TheSpreadsheetHoldsTheFieldNamesThenTheCheques) {
    FixedClock relogio(QDate(2024, 3, 20));
    cheque(1, "EMITIDO", 1, 1234.56, QDate(2024, 3, 2), "000101", QVariant(), 1);
    cheque(2, "RECEBIDO", 2, 789.1, QDate(2024, 3, 5), "000102", 2);
    TFConsultaCheques& w = open(FConsultaCheques);
    ProcessRecorder recorder;
    SeamScript script;
    w.btnExcel->click();
    script.verify();
    ASSERT_EQ(recorder.opened.size(), 1u);
    const QString file = recorder.opened[0].toLocalFile();
    EXPECT_TRUE(file.endsWith("/Lista de Cheques.xlsx")) << file.toStdString();
    const QString sheet = xlsxPart(file, "xl/worksheets/sheet1.xml");
    const QString strings = xlsxPart(file, "xl/sharedStrings.xml");
    QStringList textos;
    const QRegularExpression texto("<t[^>]*>([^<]*)</t>");
    for (auto match = texto.globalMatch(strings); match.hasNext();)
        textos << match.next().captured(1);
    const QStringList campos{"clientes",
                             "nome_banco",
                             "fornecedores",
                             "CODIGO",
                             "BANCO",
                             "VALOR",
                             "DATA",
                             "CLIENTE",
                             "EMITENTE",
                             "NATUREZA",
                             "NUMERO_CHEQUE",
                             "AGENCIA",
                             "DIAS_PRA_COMPENSAR",
                             "BOM_PARA",
                             "DATA_DEPOSITO",
                             "OBSERVACAO",
                             "CONTA",
                             "FORNECEDOR",
                             "NOME"};
    ASSERT_GE(textos.size(), campos.size());
    EXPECT_EQ(textos.mid(0, campos.size()), campos);
    EXPECT_TRUE(xlsxCell(sheet, "D2").contains("<v>1</v>"));
    EXPECT_TRUE(xlsxCell(sheet, "F2").contains("<v>1234.56</v>"));
    EXPECT_TRUE(xlsxCell(sheet, "G2").contains(" s=\""));  // a date
    EXPECT_TRUE(xlsxCell(sheet, "D3").contains("<v>2</v>"));
    EXPECT_TRUE(xlsxCell(sheet, "A4").isEmpty());
    EXPECT_TRUE(xlsxCell(sheet, "D4").isEmpty());

    // Without a spreadsheet program the save dialog keeps the same workbook
    // where the person says.
    recorder.succeeds = false;
    QTemporaryDir documentos;
    const QString escolhido = QDir(documentos.path()).filePath("Cheques de março.xlsx");
    script.expectSaveFile(escolhido);
    w.btnExcel->click();
    script.verify();
    EXPECT_EQ(xlsxPart(escolhido, "xl/worksheets/sheet1.xml"), sheet);
}

}  // namespace
