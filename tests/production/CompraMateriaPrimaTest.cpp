// Raw-material purchases on two materials: the stock, price, movement and
// payable effects of a purchase's whole life, step by step; the rows each
// effect writes; a payable finance settled or cancelled; a new purchase
// cancelled; the refusals and the delete right; a failure forced during
// Salvar; two desktops buying one material through the server; the consult
// and the printed purchase.
#include <QDialog>
#include <QDir>

#include "forms/DetailTab.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportPreview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "production/CompraMateriaPrima.h"
#include "production/UCompraMateriaPrima.h"
#include "production/UConsultaCompraMateria.h"
#include "production/UImpressaoCompraMateria.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/Typing.h"

namespace {

const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");
constexpr qint64 kChapa = 1;
constexpr qint64 kTinta = 2;
constexpr qint64 kFornecedor = 7;
constexpr qint64 kTransportadora = 4;
const QDate kHoje(2026, 12, 10);

class ComprasMateria : public ProductionFixture {
  protected:
    // 100 plates bought at 1.50 and 20 of paint at 3.00; one supplier, one carrier.
    ComprasMateria() : relogio_(QDateTime(kHoje, QTime(9, 30))) {
        materia(kChapa, "CHAPA DE AÇO GALVANIZADO 2 MM", 100, 1.5);
        materia(kTinta, "TINTA EPÓXI CINZA", 20, 3);
        executar(
            "insert into TFORNECEDOR (CODIGO, DESCRICAO, ENDERECO, CIDADE, UF) values"
            " (:p0, 'METALÚRGICA SÃO CRISTÓVÃO INDÚSTRIA E COMÉRCIO LTDA',"
            " 'AVENIDA DOS BANDEIRANTES, 4567', 'SÃO JOSÉ DOS CAMPOS', 'SP')",
            {kFornecedor});
        executar(
            "insert into TTRANSPORTADORA (CODIGO, NOME) values"
            " (:p0, 'TRANSPORTADORA RODOVIÁRIA VALE DO PARAÍBA LTDA')",
            {kTransportadora});
        carregar();
        DM->TBTRANSPORTADORA->Open();
    }

    double preco(qint64 materia) {
        return real(QStringLiteral("select PRECO_COMPRA from TMATERIA_PRIMA where CODIGO = %1")
                        .arg(materia));
    }
    // Everything a purchase touches, as text.
    std::string tudo() {
        return linhas(
                   "select CODIGO, ESTOQUE_ATUAL, PRECO_COMPRA from TMATERIA_PRIMA"
                   " order by CODIGO") +
               "\n" +
               linhas(
                   "select MATERIA, QUANTIDADE, TIPO, COMPRA_MATERIA from TMOV_MATERIA"
                   " order by CODIGO") +
               "\n" +
               linhas(
                   "select CODIGO, VALOR, ESTADO, COMPRAMATERIA from TCONTPAG"
                   " order by CODIGO") +
               "\n" +
               linhas(
                   "select CODIGO, TOTAL_BRUTO, VALOR_FRETE, VALOR_TOTAL from TCOMPRA_MATERIA"
                   " order by CODIGO") +
               "\n" +
               linhas(
                   "select CODIGO, MATERIA, QUANTIDADE from TITEN_COMPRAS_MATERIA_PRIMA"
                   " order by CODIGO");
    }

    // Item Novo, the material's code, its price (when given) and quantity, item Salvar.
    void item(TFCompraMateriaPrima& w, qint64 materia, const QString& quantidade,
              const QString& preco = {}) {
        w.btnNovoItem->click();
        digitar(w.DBEdit12, QString::number(materia));
        if (!preco.isEmpty())
            digitar(w.DBEdit13, preco);
        digitar(w.DBEdit14, quantidade);
        w.btnSalvarItem->click();
    }
    // Novo with the supplier and carrier typed, 10 plates at 2.00, 5 of paint
    // at 4.00 and freight 3.
    void novaCompra(TFCompraMateriaPrima& w) {
        w.btnNovo->click();
        digitar(w.DBEdit2, "000123456");
        digitar(w.DBEdit9, QString::number(kTransportadora));
        digitar(w.DBEdit10, QString::number(kFornecedor));
        item(w, kChapa, "10", "2");
        item(w, kTinta, "5", "4");
        digitar(w.DBEdit7, "3");
    }
    void noItem(TFCompraMateriaPrima& w, int linha) {
        w.TBITEMCOMPRA->First();
        w.TBITEMCOMPRA->MoveBy(linha);
    }
    double campo(const char* coluna) { return DM->TBCOMPRAMATERIA->FieldByName(coluna).AsFloat(); }
    qint64 campoInteiro(const char* coluna) {
        return DM->TBCOMPRAMATERIA->FieldByName(coluna).AsInteger();
    }

    FixedClock relogio_;
};

// One purchase through its whole life: stock, purchase prices, movement rows
// and the one payable follow each step, and all is as before at the end.
TEST_F(ComprasMateria, StockPricesMovementsAndThePayableFollowThePurchasesLife) {
    SeamScript script;
    TFCompraMateriaPrima& w = open(FCompraMateriaPrima);
    const struct {
        const char* step;
        std::function<void()> act;
        double chapa, tinta, precoChapa, precoTinta;
        int movimentos, contas;
        double valorConta;
    } steps[] = {
        {"a new purchase of 10 plates at 2.00 and 5 of paint at 4.00, freight 3",
         [&] {
             novaCompra(w);
             EXPECT_DOUBLE_EQ(campo("TOTAL_BRUTO"), 40);
             EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL"), 43);
         },
         100, 20, 1.5, 3, 0, 0, 0},
        {"the new purchase saved", [&] { w.btnSalvar->click(); }, 110, 25, 2, 4, 2, 1, 43},
        {"3 plates at 2.50 added to the stored purchase",
         [&] {
             w.btnAlterar->click();
             item(w, kChapa, "3", "2,5");
         },
         113, 25, 2.5, 4, 3, 1, 43},
        {"freight 5 and saved again",
         [&] {
             digitar(w.DBEdit7, "5");
             w.btnSalvar->click();
         },
         113, 25, 2.5, 4, 3, 1, 52.5},
        {"the paint deleted from the stored purchase and saved",
         [&] {
             w.btnAlterar->click();
             noItem(w, 1);
             script.expectConfirm(kConfirmaExclusao, true);
             w.btnExcluirItem->click();
             w.btnSalvar->click();
         },
         113, 20, 2.5, 4, 2, 1, 32.5},
        {"the purchase deleted",
         [&] {
             script.expectConfirm(kConfirmaExclusao, true);
             w.btnExcluir->click();
         },
         100, 20, 2.5, 4, 0, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        script.verify();
        EXPECT_DOUBLE_EQ(estoque(kChapa), s.chapa);
        EXPECT_DOUBLE_EQ(estoque(kTinta), s.tinta);
        EXPECT_DOUBLE_EQ(preco(kChapa), s.precoChapa);
        EXPECT_DOUBLE_EQ(preco(kTinta), s.precoTinta);
        EXPECT_EQ(inteiro("select count(*) from TMOV_MATERIA"), s.movimentos);
        EXPECT_EQ(inteiro("select count(*) from TCONTPAG"), s.contas);
        EXPECT_DOUBLE_EQ(real("select sum(VALOR) from TCONTPAG"), s.valorConta);
        // The movement rows always hold what the purchase put into stock.
        EXPECT_DOUBLE_EQ(real("select sum(QUANTIDADE) from TMOV_MATERIA"),
                         estoque(kChapa) + estoque(kTinta) - 120);
    }
    EXPECT_EQ(inteiro("select count(*) from TITEN_COMPRAS_MATERIA_PRIMA"), 0);
    EXPECT_EQ(inteiro("select count(*) from TCOMPRA_MATERIA"), 0);
}

// On a database whose code generators are behind its codes (a purchase with
// its item, movement and payable imported with codes of their own), a new
// purchase, its items, their movements and its payable are stored past them.
TEST_F(ComprasMateria, APurchaseWithTheGeneratorsBehindStoresPastTheImportedCodes) {
    executar("insert into TCOMPRA_MATERIA (CODIGO, VALOR_TOTAL) values (1, 10)");
    executar(
        "insert into TITEN_COMPRAS_MATERIA_PRIMA (CODIGO, MATERIA, QUANTIDADE) values (1, "
        "1, 0)");
    executar(
        "insert into TMOV_MATERIA (CODIGO, MATERIA, QUANTIDADE, TIPO) values (1, 1, 0, "
        "'ENTRADA')");
    executar("insert into TCONTPAG (CODIGO, VALOR, ESTADO) values (1, 10, 'PAGO')");
    testdb::putGeneratorsBehind(banco());
    TFCompraMateriaPrima& w = open(FCompraMateriaPrima);
    novaCompra(w);
    w.btnSalvar->click();
    EXPECT_EQ(linhas("select CODIGO, TOTAL_BRUTO, VALOR_FRETE, VALOR_TOTAL from TCOMPRA_MATERIA "
                     "order by CODIGO"),
              testdb::lines({"1|null|null|10", "2|40|3|43"}));
    EXPECT_EQ(linhas("select CODIGO, MATERIA, QUANTIDADE from TITEN_COMPRAS_MATERIA_PRIMA "
                     "order by CODIGO"),
              testdb::lines({"1|1|0", "2|1|10", "3|2|5"}));
    EXPECT_EQ(linhas("select CODIGO, MATERIA, QUANTIDADE, COMPRA_MATERIA from TMOV_MATERIA "
                     "order by CODIGO"),
              testdb::lines({"1|1|0|null", "2|1|10|2", "3|2|5|2"}));
    EXPECT_EQ(linhas("select CODIGO, VALOR, COMPRAMATERIA from TCONTPAG order by CODIGO"),
              testdb::lines({"1|10|null", "2|43|2"}));
    EXPECT_DOUBLE_EQ(estoque(kChapa), 110);
}

// The header, the items, the movement rows and the payable hold their values.
TEST_F(ComprasMateria, TheRowsWrittenHoldTheirValues) {
    SeamScript script;
    TFCompraMateriaPrima& w = open(FCompraMateriaPrima);
    novaCompra(w);
    EXPECT_EQ(DM->TBCOMPRAMATERIA->FieldByName("DATA_VENC").AsDate(), kHoje.addDays(30));
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(linhas("select CODIGO, NR_NOTA, DATA, TOTAL_BRUTO, VALOR_FRETE, VALOR_TOTAL,"
                     " VALOR_ENTRADA, FORNECEDOR, DESC_FORNECEDOR, TRANSPORTADORA,"
                     " DESC_TRANSPORTADORA, DATA_VENC from TCOMPRA_MATERIA"),
              "1|000123456|10/12/2026|40|3|43|null|7|METALÚRGICA SÃO CRISTÓVÃO INDÚSTRIA E "
              "COMÉRCIO LTDA|4|TRANSPORTADORA RODOVIÁRIA VALE DO PARAÍBA LTDA|09/01/2027");
    EXPECT_EQ(linhas("select COMPRA_MATERIA, MATERIA, DESC_MATERIA, PRECO_UNIT, QUANTIDADE,"
                     " VALORSUBTOTAL from TITEN_COMPRAS_MATERIA_PRIMA order by CODIGO"),
              "1|1|CHAPA DE AÇO GALVANIZADO 2 MM|2|10|20\n"
              "1|2|TINTA EPÓXI CINZA|4|5|20");
    EXPECT_EQ(linhas("select MATERIA, DESC_MATERIA, QUANTIDADE, TIPO, PRECO_COMPRA, SUBTOTAL,"
                     " DATA, FORNECEDOR, DESC_FORNECEDOR, OBSERVACAO, COMPRA_MATERIA"
                     " from TMOV_MATERIA order by CODIGO"),
              "1|CHAPA DE AÇO GALVANIZADO 2 MM|10|ENTRADA|2|20|10/12/2026|7|METALÚRGICA SÃO "
              "CRISTÓVÃO INDÚSTRIA E COMÉRCIO LTDA|Entrada no Estoque Feito pela Compra de "
              "Matéria Prima Código: 1|1\n"
              "2|TINTA EPÓXI CINZA|5|ENTRADA|4|20|10/12/2026|7|METALÚRGICA SÃO CRISTÓVÃO "
              "INDÚSTRIA E COMÉRCIO LTDA|Entrada no Estoque Feito pela Compra de Matéria Prima "
              "Código: 1|1");
    EXPECT_EQ(linhas("select FORNECEDOR, DESC_FORNECEDOR, ESTADO, DESCRICAO, DATA_COMPRA,"
                     " DATA_VENCIMENTO, COMPRAMATERIA, VALOR, COMPRA, DATA_PAGAMENTO"
                     " from TCONTPAG"),
              "7|METALÚRGICA SÃO CRISTÓVÃO INDÚSTRIA E COMÉRCIO LTDA|ABERTO|COMPRA "
              "MAT.PRIMA|10/12/2026|09/01/2027|1|43|null|null");
}

// Re-saving a purchase: a payable finance settled or cancelled stays as it
// was and the person is told; an open one follows the header, and its state
// becomes "ABERTO" only while the due date has not passed.
TEST_F(ComprasMateria, ReSavingNeverRewritesASettledPayable) {
    TFCompraMateriaPrima& w = open(FCompraMateriaPrima);
    {
        SeamScript script;
        novaCompra(w);
        w.btnSalvar->click();
    }
    const struct {
        const char* estado;
        QDate vencimento;
        bool quitada;
        const char* depois;
    } cases[] = {
        {"PAGO", kHoje.addDays(5), true, "43|PAGO"},
        {"CANCELADO", kHoje.addDays(5), true, "43|CANCELADO"},
        {"ATRASADO", kHoje.addDays(-1), false, "45|ATRASADO"},
        {"ATRASADO", kHoje, false, "45|ABERTO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.vencimento.toString().toStdString());
        executar("update TCONTPAG set VALOR = 43, ESTADO = :p0", {QString::fromLatin1(c.estado)});
        SeamScript script;
        if (c.quitada)
            script.expectInformation(kContaCompraQuitada);
        w.btnAlterar->click();
        digitar(w.DBEdit11, c.vencimento.toString("ddMMyyyy"));
        digitar(w.DBEdit7, "5");
        w.btnSalvar->click();
        script.verify();
        EXPECT_EQ(linhas("select VALOR, ESTADO from TCONTPAG"), c.depois);
        EXPECT_EQ(inteiro("select count(*) from TCONTPAG"), 1);
        EXPECT_DOUBLE_EQ(real("select VALOR_TOTAL from TCOMPRA_MATERIA"), 45);
    }
}

// A new purchase cancelled after its items and "Gerar Conta à Pagar", and
// one left by closing the window, leave nothing behind.
TEST_F(ComprasMateria, CancellingANewPurchaseLeavesNothing) {
    SeamScript script;
    TFCompraMateriaPrima& w = open(FCompraMateriaPrima);
    const std::string antes = tudo();
    novaCompra(w);
    w.btnGerarContPag->click();
    EXPECT_EQ(inteiro("select count(*) from TCONTPAG"), 1);
    w.btnNovoItem->click();
    digitar(w.DBEdit12, QString::number(kChapa));
    w.btnCancelar->click();
    EXPECT_EQ(tudo(), antes);
    w.btnNovo->click();
    EXPECT_EQ(w.TBITEMCOMPRA->RecordCount(), 0);
    item(w, kChapa, "4");
    w.close();
    EXPECT_EQ(tudo(), antes);
    script.verify();
}

// Item changes outside edit, item Excluir without the delete right and
// Salvar without a supplier are refused with their messages; the purchase's
// Excluir without the right does nothing and says nothing.
TEST_F(ComprasMateria, RefusalsShowTheirMessagesAndChangeNothing) {
    SeamScript script;
    TFCompraMateriaPrima& w = open(FCompraMateriaPrima);
    w.btnNovo->click();
    item(w, kChapa, "10", "2");
    // Without a supplier the pending item is saved, the purchase is not.
    w.btnNovoItem->click();
    digitar(w.DBEdit12, QString::number(kTinta));
    digitar(w.DBEdit14, "5");
    script.expectInformation(kInformeFornecedor);
    w.btnSalvar->click();
    script.verify();
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    EXPECT_EQ(inteiro("select count(*) from TITEN_COMPRAS_MATERIA_PRIMA where DESC_MATERIA"
                      " = 'TINTA EPÓXI CINZA'"),
              1);
    EXPECT_EQ(inteiro("select count(*) from TCONTPAG"), 0);
    EXPECT_DOUBLE_EQ(real("select TOTAL_BRUTO from TCOMPRA_MATERIA"), 0);
    digitar(w.DBEdit10, QString::number(kFornecedor));
    w.btnSalvar->click();
    const std::string antes = tudo();
    const struct {
        QPushButton* button;
        QString message;
    } foraDeEdicao[] = {
        {w.btnNovoItem, kNovoItemForaDeEdicao},
        {w.btnExcluirItem, kExcluirItemForaDeEdicao},
    };
    for (const auto& c : foraDeEdicao) {
        SCOPED_TRACE(c.message.toStdString());
        script.expectInformation(c.message);
        c.button->click();
        script.verify();
        EXPECT_EQ(tudo(), antes);
    }
    usuario("AUXILIAR", "NAO");
    LoginUsuario = "AUXILIAR";
    w.btnExcluir->click();
    w.btnAlterar->click();
    script.expectInformation(kSemDireitoExcluirItem);
    w.btnExcluirItem->click();
    // A user who is not found may not delete either.
    LoginUsuario = "NINGUEM";
    script.expectInformation(kSemDireitoExcluirItem);
    w.btnExcluirItem->click();
    w.btnCancelar->click();
    w.btnExcluir->click();
    script.verify();
    EXPECT_EQ(tudo(), antes);
    EXPECT_FALSE(w.btnAlterarItem->isVisible());
}

// A failure the database forces at the last step of Salvar (a new purchase's
// and a stored one's), of a stored purchase's item Salvar and of Excluir
// leaves stock, movements and payable as they were; each succeeds afterwards.
TEST_F(ComprasMateria, AFailureForcedDuringSalvarLeavesNoStockMovementOrPayableChange) {
    banco().ExecuteDirect("create exception E_FALHA_FORCADA 'falha forçada'");
    SeamScript script;
    TFCompraMateriaPrima& w = open(FCompraMateriaPrima);
    const auto falhar = [&](const char* gatilho, const QString& pergunta,
                            const std::function<void()>& acao) {
        SCOPED_TRACE(gatilho);
        const std::string antes = tudo();
        banco().ExecuteDirect(
            QStringLiteral("create trigger T_FALHA for %1 as begin exception E_FALHA_FORCADA; end")
                .arg(QString::fromLatin1(gatilho)));
        if (!pergunta.isEmpty())
            script.expectConfirm(pergunta, true);
        script.expectErrorContaining(QString());  // the default error box
        acao();
        script.verify();
        banco().ExecuteDirect("drop trigger T_FALHA");
        EXPECT_EQ(tudo(), antes);
    };
    novaCompra(w);
    falhar("TCOMPRA_MATERIA before update", {}, [&] { w.btnSalvar->click(); });
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    w.btnSalvar->click();
    EXPECT_DOUBLE_EQ(estoque(kChapa), 110);
    w.btnAlterar->click();
    w.btnNovoItem->click();
    digitar(w.DBEdit12, QString::number(kChapa));
    digitar(w.DBEdit14, "3");
    falhar("TMOV_MATERIA before insert", {}, [&] { w.btnSalvarItem->click(); });
    w.btnSalvarItem->click();
    EXPECT_DOUBLE_EQ(estoque(kChapa), 113);
    digitar(w.DBEdit7, "5");
    falhar("TCOMPRA_MATERIA before update", {}, [&] { w.btnSalvar->click(); });
    w.btnSalvar->click();
    EXPECT_DOUBLE_EQ(real("select VALOR from TCONTPAG"), 51);
    falhar("TCOMPRA_MATERIA before delete", kConfirmaExclusao, [&] { w.btnExcluir->click(); });
    script.expectConfirm(kConfirmaExclusao, true);
    w.btnExcluir->click();
    script.verify();
    EXPECT_DOUBLE_EQ(estoque(kChapa), 100);
    EXPECT_EQ(inteiro("select count(*) from TCONTPAG"), 0);
}

// The carrier and the supplier pickers fill their code and hand the focus to
// the box after them; Enter from their lists goes there too, never to a
// picker's button.
TEST_F(ComprasMateria, TheCarrierAndSupplierPickersHandTheFocusToTheNextBox) {
    SeamScript script;
    TFCompraMateriaPrima& w = open(FCompraMateriaPrima);
    w.btnNovo->click();
    w.DBEdit9->setFocus(Qt::OtherFocusReason);
    script.expectModal("TFTransportadora",
                       [](QDialog&) { CodigoTransportadoraSelecionada = kTransportadora; });
    w.btnTransportadora->click();
    EXPECT_EQ(campoInteiro("TRANSPORTADORA"), kTransportadora);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit10);
    script.expectModal("TFFornecedor", [](QDialog&) { CodigoFornecedorSelecionado = kFornecedor; });
    w.btnFornecedor->click();
    script.verify();
    EXPECT_EQ(campoInteiro("FORNECEDOR"), kFornecedor);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit11);
    w.DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.DBLookupComboBox1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit10);
    w.btnCancelar->click();
}

// The material picked in the raw-material window offers its purchase price
// and the focus goes on to the price; Enter in the subtotal saves the item
// and Enter then starts the next one.
TEST_F(ComprasMateria, ThePickerOffersThePriceAndEnterSavesAndStartsTheNextItem) {
    SeamScript script;
    TFCompraMateriaPrima& w = open(FCompraMateriaPrima);
    w.btnNovo->click();
    w.btnNovoItem->click();
    script.expectModal("TFMateriaPrima",
                       [](QDialog&) { DM->TBMATERIAPRIMA->Locate("CODIGO", kTinta); });
    w.btnMateriaPrima->click();
    script.verify();
    ClientDataset& item = *DM->TBITEMCOMPRAMAT;
    EXPECT_EQ(item.FieldByName("MATERIA").AsInteger(), kTinta);
    EXPECT_DOUBLE_EQ(item.FieldByName("PRECO_UNIT").AsFloat(), 3);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEdit13);  // the box after the material
    digitar(w.DBEdit14, "7");
    w.DBEdit15->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.DBEdit15, Qt::Key_Return);
    EXPECT_EQ(linhas("select MATERIA, DESC_MATERIA, PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL"
                     " from TITEN_COMPRAS_MATERIA_PRIMA"),
              "2|TINTA EPÓXI CINZA|3|7|21");
    EXPECT_DOUBLE_EQ(campo("TOTAL_BRUTO"), 21);
    EXPECT_EQ(QApplication::focusWidget(), w.Edit1);
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_TRUE(w.btnSalvarItem->isEnabled());
    EXPECT_EQ(inteiro("select count(*) from TITEN_COMPRAS_MATERIA_PRIMA"), 2);
    w.btnCancelar->click();
    EXPECT_EQ(inteiro("select count(*) from TITEN_COMPRAS_MATERIA_PRIMA"), 0);
}

// The consult lists the period's purchases, newest first; the one picked is
// the one the purchase window then shows; an empty list hands back 0 and the
// window stays where it was.
TEST_F(ComprasMateria, TheConsultListsThePeriodsPurchasesAndHandsBackTheChosenOne) {
    for (const auto& [codigo, data] :
         {std::pair{1, QDate(2026, 11, 3)}, std::pair{2, QDate(2026, 12, 1)},
          std::pair{3, QDate(2025, 1, 15)}})
        executar("insert into TCOMPRA_MATERIA (CODIGO, DATA, NR_NOTA) values (:p0, :p1, :p2)",
                 {codigo, data, QStringLiteral("NF-%1").arg(codigo)});
    DM->TBCOMPRAMATERIA->Close();
    SeamScript script;
    TFCompraMateriaPrima& w = open(FCompraMateriaPrima);
    DM->TBCOMPRAMATERIA->Locate("CODIGO", 3);
    script.expectModal("TFConsultaCompraMateria", [](QDialog&) {
        TFConsultaCompraMateria& c = *FConsultaCompraMateria;
        EXPECT_EQ(c.windowTitle(), "Consulta de Compras de Matérias Primas");
        EXPECT_EQ(c.txtDataInicial->text(), "01/01/2000");
        EXPECT_EQ(c.txtDataFinal->text(), "31/12/2100");
        EXPECT_EQ(c.list().RecordCount(), 3);
        EXPECT_EQ(c.currentCode(), 2);
        c.txtDataInicial->setText("01/01/2026");
        c.btnAtualizar->click();
        EXPECT_EQ(c.list().RecordCount(), 2);
        c.list().Last();
    });
    w.btnConsultar->click();
    EXPECT_EQ(CodigoCompraMateriaSelecionada, 1);
    EXPECT_EQ(w.currentCode(), 1);
    script.expectModal("TFConsultaCompraMateria", [](QDialog&) {
        TFConsultaCompraMateria& c = *FConsultaCompraMateria;
        c.txtDataInicial->setText("01/01/2001");
        c.txtDataFinal->setText("31/12/2001");
        c.btnAtualizar->click();
    });
    w.btnConsultar->click();
    script.verify();
    EXPECT_EQ(CodigoCompraMateriaSelecionada, 0);
    EXPECT_EQ(w.currentCode(), 1);
}

// Three items print cream, white, cream under the purchase's header, with
// the totals below; printing again starts cream again.
TEST_F(ComprasMateria, ThePrintedPurchaseStartsCreamOnEveryPrint) {
    executar(
        "update or insert into TEMPRESA (CODIGO, RAZAO_SOCIAL, ENDERECO, CIDADE, UF, CNPJ)"
        " values (1, 'ESTRUTURAS METÁLICAS VALE DO PARAÍBA LTDA',"
        " 'RODOVIA PRESIDENTE DUTRA, KM 154, GALPÃO 12', 'SÃO JOSÉ DOS CAMPOS', 'SP',"
        " '12.345.678/0001-90') matching (CODIGO)");
    DM->TBEMPRESA->Close();
    SeamScript script;
    TFCompraMateriaPrima& w = open(FCompraMateriaPrima);
    novaCompra(w);
    item(w, kChapa, "1234,5", "1234,56");
    w.btnSalvar->click();
    const auto faixas = [](const PreparedReport& pages) {
        std::vector<QColor> cores;
        for (const PageItem& band : pages.page(1).itemsOfKind(PageItem::Kind::Band))
            if (band.name == "QRSubDetail1")
                cores.push_back(band.color);
        return cores;
    };
    const std::vector<QColor> esperadas{clCream, QColor(Qt::white), clCream};
    script.expectModal("ReportPreview", [&](QDialog& shown) {
        const PreparedReport& pages = dynamic_cast<ReportPreview&>(shown).pages();
        ASSERT_EQ(pages.PageCount(), 1);
        const PreparedPage& page = pages.page(1);
        page.toImage(2.0).save("/work/notes/png/i34/TFImpressaoCompraMateria.png");
        for (const char* text :
             {"Compra de Matéria Prima", "N° Nota: 000123456",
              "Fornecedor: METALÚRGICA SÃO CRISTÓVÃO INDÚSTRIA E COMÉRCIO LTDA",
              "Endereço: AVENIDA DOS BANDEIRANTES, 4567", "Cidade: SÃO JOSÉ DOS CAMPOS - SP",
              "Transportadora: TRANSPORTADORA RODOVIÁRIA VALE DO PARAÍBA LTDA", "Data: 10/12/2026",
              "Cód. Mat.", "Matéria Prima", "Preço Unitário", "Quantidade", "Subtotal",
              "TINTA EPÓXI CINZA", "1.234,5", "Total Bruto: R$1.524.104,32",
              "Valor do Frete: R$3,00", "Valor Total: R$1.524.107,32"})
            EXPECT_NE(page.findText(QString::fromUtf8(text)), nullptr) << text;
        EXPECT_EQ(faixas(pages), esperadas);
    });
    w.btnImprimir->click();
    script.verify();
    ASSERT_NE(FImpressaoCompraMateria, nullptr);
    EXPECT_EQ(faixas(FImpressaoCompraMateria->QuickRep1->Prepare()), esperadas);
    // A supplier and a carrier no longer stored leave their lines empty.
    executar("delete from TFORNECEDOR");
    executar("delete from TTRANSPORTADORA");
    const PreparedPage& page = FImpressaoCompraMateria->QuickRep1->Prepare().page(1);
    for (const char* gone : {"Fornecedor: METALÚRGICA SÃO CRISTÓVÃO INDÚSTRIA E COMÉRCIO LTDA",
                             "Cidade: SÃO JOSÉ DOS CAMPOS - SP",
                             "Transportadora: TRANSPORTADORA RODOVIÁRIA VALE DO PARAÍBA LTDA"})
        EXPECT_EQ(page.findText(QString::fromUtf8(gone)), nullptr) << gone;
}

// Pictures of the purchase window and its consult with long rows, for a
// look (VX_PNG_DIR, default the temporary folder's "production"); every
// control shows whole, inside the window.
TEST_F(ComprasMateria, ThePurchaseWindowAndConsultWithLongRows) {
    const QString pasta = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/production");
    QDir().mkpath(pasta);
    const auto salvar = [&](QWidget& window, const QString& nome) {
        QTest::qWait(50);
        EXPECT_TRUE(window.grab().save(pasta + "/" + nome + ".png")) << nome.toStdString();
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (!child->isVisible() || child->objectName().isEmpty())
                continue;
            const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
            EXPECT_TRUE(window.rect().contains(inWindow)) << child->objectName().toStdString();
        }
    };
    for (int m = 3; m <= 9; ++m)
        materia(m,
                QStringLiteral("CHAPA DE AÇO INOXIDÁVEL AISI 304 ESCOVADO %1 MM BOBINA LAMINADA")
                    .arg(m),
                12345.678 * m, 1234.56 * m);
    carregar();
    SeamScript script;
    TFCompraMateriaPrima& w = open(FCompraMateriaPrima);
    novaCompra(w);
    for (int m = 3; m <= 9; ++m) item(w, m, QString::number(1234.5 * m, 'f', 1).replace('.', ','));
    digitar(w.DBEdit7, "12345,67");
    w.btnSalvar->click();
    w.resize(1366, 768);
    salvar(w, "TFCompraMateriaPrima");
    w.btnAlterar->click();
    w.btnNovoItem->click();
    digitar(w.DBEdit12, "5");
    digitar(w.DBEdit14, "98765,432");
    salvar(w, "TFCompraMateriaPrima-item");
    w.btnCancelar->click();
    TFConsultaCompraMateria& consulta = open(FConsultaCompraMateria);
    consulta.showNormal();
    consulta.resize(1366, 600);
    salvar(consulta, "TFConsultaCompraMateria");
    consulta.close();
    script.verify();
}

// Two desktops on one server database buy the same material at once: both
// entries count, with distinct movement codes.
TEST(ComprasMateriaTwoDesktops, BothEntriesCount) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    resetModeVariables();
    testdb::ServerDesktop desktop;
    LoginUsuario = "ADMIN";
    registerRegistrationWindows();
    registerProductionWindows();
    for (const char* sql : {"insert into TMATERIA_PRIMA (CODIGO, NOME, ESTOQUE_ATUAL, PRECO_COMPRA)"
                            " values (1, 'CHAPA DE AÇO', 100, 1.5)",
                            "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (7, 'METALÚRGICA')",
                            "insert into TCOMPRA_MATERIA (CODIGO, FORNECEDOR) values (1, 7)",
                            "insert into TCOMPRA_MATERIA (CODIGO, FORNECEDOR) values (2, 7)"})
        DM->SQLConnection1->ExecuteDirect(QString::fromUtf8(sql));
    DM->TBCOMPRAMATERIA->Close();
    TDM segundo;
    segundo.SQLConnection1->setDatabase(desktop.linha);
    segundo.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
    segundo.SQLConnection1->Open();
    {
        SeamScript script;
        TFCompraMateriaPrima& w = createForm(FCompraMateriaPrima, nullptr);
        w.show();
        activate(&w);
        DM->TBCOMPRAMATERIA->Locate("CODIGO", 1);
        w.btnAlterar->click();
        w.btnNovoItem->click();
        digitar(w.DBEdit12, "1");
        digitar(w.DBEdit14, "10");
        // The other desktop's purchase enters while this one shows the stock as it was.
        entrarItemNoEstoque(2, {1, 5, 2}, 7, segundo);
        w.btnSalvarItem->click();
        w.btnSalvar->click();
        script.verify();
        delete &w;
    }
    Connection& outro = *segundo.SQLConnection1;
    EXPECT_DOUBLE_EQ(Query::scalarFloat(outro, "select ESTOQUE_ATUAL from TMATERIA_PRIMA"), 115);
    EXPECT_EQ(Query::scalarInt(outro, "select count(distinct CODIGO) from TMOV_MATERIA"), 2);
    EXPECT_EQ(Query::scalarInt(outro, "select count(*) from TCONTPAG"), 1);
    segundo.SQLConnection1->Close();
    LoginUsuario.clear();
}

}  // namespace
