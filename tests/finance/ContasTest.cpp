// The title windows driven as a person does, both kinds from one table of
// cases: a title entered by hand, altered, settled with its posting and
// deleted with exactly that posting taken back; the refusals; the list's
// filters; an entry that leaves nothing behind; the delete right; a title
// another desktop settled after the list was read.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "core/TitleSettlement.h"
#include "finance/UContasAPagar.h"
#include "finance/UContasAReceber.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "sales/UImpressaoRecibo.h"
#include "tests/finance/TitleFixture.h"
#include "tests/support/SeamScript.h"

namespace {

using WindowFactory = std::function<TFContasTitulos*()>;

struct Kind {
    const char* name;
    WindowFactory make;
    QString tabela;
    QString parte;  // the party typed in the entry
    qint64 parteCodigo;
    qint64 documento;        // a stored sale (purchase)
    QString documentoCaixa;  // the document the settlement posts
    qint64 conta;            // the settlement account
    bool recibo;             // asks about the receipt after settling
    const char* diaZerado;   // the day row once the posting is taken back
};

const Kind kKinds[] = {
    {"receber", [] { return new TFContasAReceber(nullptr); }, "TCONTREC",
     "MARIA APARECIDA DOS SANTOS OLIVEIRA", 7, 7, "NV 004512", 2, true, "05/06/2024|0|null|0"},
    {"pagar", [] { return new TFContasAPagar(nullptr); }, "TCONTPAG",
     "MADEIREIRA SUL BRASILEIRA LTDA", 20, 9, "NC 000778", 4, false, "05/06/2024|null|0|0"},
};

class Contas : public TitleFixture {
  protected:
    TFContasTitulos& abrir(const Kind& kind) {
        window_.reset(kind.make());
        window_->show();
        return *window_;
    }

    // The list's row of this code becomes the current one.
    void selecionar(qint64 codigo) {
        ASSERT_TRUE(window_->TBTitulos->Locate(QStringLiteral("CODIGO"), codigo));
    }

    QStringList listados() {
        QStringList codigos;
        ClientDataset& lista = *window_->TBTitulos;
        for (lista.First(); !lista.Eof(); lista.Next())
            codigos << lista.FieldByName(QStringLiteral("CODIGO")).AsString();
        return codigos;
    }

    QStringList caixa() {
        return rows(
            "select DATA, VALOR, CONTA, DOCUMENTO, DESCRICAO from TMOV_CAIXA order by "
            "CODIGO");
    }

    QStringList dias() {
        return rows("select DATA, VALOR_ENTRADAS, VALOR_SAIDAS, SALDO_DIA from TCAIXA_DIARIO");
    }

    std::unique_ptr<TFContasTitulos> window_;
};

void digitarEntrada(TFContasTitulos& w, const QString& parte, qint64 documento) {
    w.txtDescricao->setText(QStringLiteral("PARCELA ÚNICA DA ENCOMENDA DE MÓVEIS PLANEJADOS"));
    w.txtParte->setText(parte);
    w.txtValor->setText(QStringLiteral("3.500,75"));
    w.txtDocumento->setText(QString::number(documento));
    w.txtDataDocumento->setText(QStringLiteral("02/05/2024"));
    w.txtVencimento->setText(QStringLiteral("02/06/2024"));
    w.txtEstado->setText(QStringLiteral("ABERTO"));
}

}  // namespace

// The acceptance path of each kind: enter, alter, settle (posting on the
// settlement account with the document's note and the description), delete
// (the posting taken back, the day row kept at zero).
TEST_F(Contas, ATitleIsEnteredAlteredSettledAndDeletedWithItsOwnPosting) {
    const FixedClock relogio(QDateTime(QDate(2024, 6, 3), QTime(9, 0)));
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TFContasTitulos& w = abrir(kind);
        w.btnNovoTitulo->click();
        ASSERT_TRUE(w.btnSalvar->isEnabled());
        digitarEntrada(w, kind.parte, kind.documento);
        w.btnSalvar->click();
        const QString sql = QStringLiteral(
                                "select CODIGO, VALOR, DESCRICAO, ESTADO, "
                                "DATA_VENCIMENTO, DATA_PAGAMENTO from %1")
                                .arg(kind.tabela);
        EXPECT_EQ(rows(sql), QStringList{"1|3500,75|PARCELA ÚNICA DA ENCOMEND|ABERTO|"
                                         "02/06/2024|null"});
        EXPECT_EQ(listados(), QStringList{"1"});
        EXPECT_FALSE(w.btnSalvar->isEnabled());

        selecionar(1);
        w.btnAlterarTitulo->click();
        ASSERT_TRUE(w.Panel4->isVisibleTo(&w));
        EXPECT_EQ(w.txtParte2->Text(), kind.parte);
        w.txtValor2->setText(QStringLiteral("4200,5"));
        w.txtEstado2->setText(QStringLiteral("ATRASADO"));
        w.txtPagamento2->setText(QString());
        w.btnSalvar2->click();
        EXPECT_FALSE(w.Panel4->isVisibleTo(&w));
        EXPECT_EQ(rows(sql), QStringList{"1|4200,5|PARCELA ÚNICA DA ENCOMEND|ATRASADO|"
                                         "02/06/2024|null"});

        selecionar(1);
        w.btnBaixarTitulo->click();
        EXPECT_EQ(w.txtDataBaixar->Text(), "03/06/2024");
        w.txtDataBaixar->setText(QStringLiteral("05/06/2024"));
        {
            SeamScript script;
            script.expectInformation("Título baixado!");
            if (kind.recibo)
                script.expectConfirm("Você deseja imprimir o recibo?", false);
            w.btnBaixar->click();
        }
        EXPECT_EQ(rows(sql), QStringList{"1|4200,5|PARCELA ÚNICA DA ENCOMEND|PAGO|"
                                         "02/06/2024|05/06/2024"});
        EXPECT_EQ(caixa(), QStringList{QStringLiteral("05/06/2024|4200,5|%1|%2|PARCELA ÚNICA "
                                                      "DA ENCOMEND")
                                           .arg(kind.conta)
                                           .arg(kind.documentoCaixa)});

        selecionar(1);
        {
            SeamScript script;
            script.expectConfirm("Você realmente deseja excluir o registro?", true);
            w.btnExcluir->click();
        }
        EXPECT_TRUE(rows(sql).isEmpty());
        EXPECT_TRUE(caixa().isEmpty());
        EXPECT_EQ(dias(), QStringList{kind.diaZerado});
        banco().ExecuteDirect("delete from TCAIXA_DIARIO");
    }
}

// Alteration and settlement refuse a settled title with each window's words;
// a settled title set by hand posts nothing.
TEST_F(Contas, SettledTitlesAreNeitherAlteredNorSettledAgain) {
    struct Case {
        const Kind& kind;
        const char* alterar;
        const char* baixar;
    };
    const Case cases[] = {
        {kKinds[0], "Não é possível alterar um título já baixado!", "Título já foi baixado!"},
        {kKinds[1], "Não é possível alterar um título baixado!",
         "Não é possível baixar um título já baixado!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name);
        titulo(c.kind.tabela, 1, 100, c.kind.parteCodigo, 0, "10/05/2024", "PAGO", "À VISTA",
               "10/05/2024");
        TFContasTitulos& w = abrir(c.kind);
        selecionar(1);
        SeamScript script;
        script.expectInformation(QString::fromUtf8(c.alterar))
            .expectInformation(QString::fromUtf8(c.baixar));
        w.btnAlterarTitulo->click();
        w.btnBaixarTitulo->click();
        script.verify();
        EXPECT_FALSE(w.Panel4->isVisibleTo(&w));
        EXPECT_FALSE(w.Panel5->isVisibleTo(&w));
        EXPECT_TRUE(caixa().isEmpty());
    }
}

// The list still shows the title open when another desktop settles it: the
// stored state decides, the window's message is shown, nothing is posted twice.
TEST_F(Contas, ATitleSettledMeanwhileIsRefusedAndPostedOnce) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        titulo(kind.tabela, 1, 850, kind.parteCodigo, 0, "10/05/2024", "ABERTO", "1ª PARCELA");
        TFContasTitulos& w = abrir(kind);
        selecionar(1);
        w.btnBaixarTitulo->click();
        ASSERT_EQ(settleTitle(*DM, w.kind().document, 1, QDate(2024, 5, 11)),
                  SettlementResult::Settled);
        SeamScript script;
        script.expectInformation(w.kind().settleSettled);
        w.btnBaixar->click();
        script.verify();
        EXPECT_EQ(caixa().size(), 1);
        banco().ExecuteDirect("delete from TMOV_CAIXA");
    }
}

// An entry stores nothing until it is saved: a refused save, a cancel or the
// window's close leave the table as it was; F1 while an entry is open does
// nothing.
TEST_F(Contas, AnEntryLeavesNothingBehindUntilSaved) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TFContasTitulos& w = abrir(kind);
        w.btnNovoTitulo->click();
        digitarEntrada(w, QStringLiteral("NINGUÉM COM ESTE NOME"), 0);
        w.txtVencimento->setText(QString());
        {
            SeamScript script;
            script.expectInformation(w.kind().partyNotFound)
                .expectInformation("É Obrigatório o preenchimento da data de vencimento!");
            w.btnSalvar->click();
        }
        EXPECT_TRUE(w.btnSalvar->isEnabled());
        EXPECT_EQ(w.triggerShortcut(QKeySequence(Qt::Key_F1)), kind.recibo);
        EXPECT_EQ(w.txtDescricao->Text(),
                  QStringLiteral("PARCELA ÚNICA DA ENCOMENDA DE MÓVEIS PLANEJADOS")
                      .left(kDescricaoTituloMaxima));
        w.btnCancelar->click();
        EXPECT_FALSE(w.btnSalvar->isEnabled());
        EXPECT_FALSE(w.txtDescricao->isEnabled());
        EXPECT_TRUE(w.txtDescricao->Text().isEmpty());
        w.btnNovoTitulo->click();
        w.close();
        EXPECT_TRUE(rows("select CODIGO from " + kind.tabela).isEmpty());
    }
}

// The client not found saves the title without client: it is stored and not listed.
TEST_F(Contas, ATitleWithoutAKnownClientIsStoredButNotListed) {
    TFContasTitulos& w = abrir(kKinds[0]);
    w.btnNovoTitulo->click();
    digitarEntrada(w, QStringLiteral("maria aparecida dos santos oliveira"), 0);
    w.txtDocumento->setText(QString());
    SeamScript script;
    script.expectInformation("Cliente não encontrado!");
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(rows("select CODIGO, CLIENTE, VENDA from TCONTREC"), QStringList{"1|null|null"});
    EXPECT_TRUE(listados().isEmpty());
}

// The filters: period (both ends), party typed in any case, state, and the
// payables' purchase codes; a blank period box lists every due date.
TEST_F(Contas, TheListFollowsPeriodPartyStateAndPurchase) {
    titulo("TCONTREC", 1, 10, 7, 7, "01/05/2024", "ABERTO", "A");
    titulo("TCONTREC", 2, 20, 8, 0, "31/05/2024", "PAGO", "B", "31/05/2024");
    titulo("TCONTREC", 3, 30, 7, 0, "01/06/2024", "Pago", "C");
    titulo("TCONTREC", 4, 40, 99, 0, "02/05/2024", "ABERTO", "SEM CLIENTE");
    struct Case {
        const char* name;
        const char* inicial;
        const char* final;
        const char* parte;
        int mostrar;
        QStringList listados;
    };
    const Case cases[] = {
        {"default", "01/01/2000", "31/12/2100", "TODOS OS CLIENTES", 4, {"1", "2", "3"}},
        {"period ends included", "01/05/2024", "31/05/2024", "", 4, {"1", "2"}},
        {"one day", "31/05/2024", "31/05/2024", "", 4, {"2"}},
        {"blank box: all dates", "", "31/05/2024", "", 4, {"1", "2", "3"}},
        {"client in lower case", "", "", "maria aparecida dos santos oliveira", 4, {"1", "3"}},
        {"unknown client: all", "", "", "FULANO", 4, {"1", "2", "3"}},
        {"PAGO exactly", "", "", "", 1, {"2"}},
        {"ABERTO", "", "", "", 0, {"1"}},
    };
    TFContasTitulos& w = abrir(kKinds[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.txtDataInicial->setText(QString::fromLatin1(c.inicial));
        w.txtDataFinal->setText(QString::fromLatin1(c.final));
        w.txtParteBusca->setText(QString::fromLatin1(c.parte));
        w.RGMostrar->button(c.mostrar)->click();
        EXPECT_EQ(listados(), c.listados);
    }
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtParteBusca->setFocus();
    w.txtParteBusca->setText(QStringLiteral("joão batista ferreira"));
    w.txtDataInicial->setFocus();
    EXPECT_EQ(w.txtParteBusca->Text(), QStringLiteral("JOÃO BATISTA FERREIRA"));

    titulo("TCONTPAG", 1, 10, 20, 9, "01/05/2024", "ABERTO", "A");
    titulo("TCONTPAG", 2, 20, 21, 0, "01/05/2024", "ABERTO", "B");
    banco().ExecuteDirect("update TCONTPAG set COMPRAMATERIA = 5 where CODIGO = 2");
    TFContasTitulos& p = abrir(kKinds[1]);
    p.txtCodigoCompra->setText(QStringLiteral("9"));
    p.btnAtualizar->click();
    EXPECT_EQ(listados(), QStringList{"1"});
    p.txtCodigoCompra->setText(QString());
    p.txtCodigoCompraMateria->setText(QStringLiteral("5"));
    p.btnAtualizar->click();
    EXPECT_EQ(listados(), QStringList{"2"});
}

// A payable is altered only when tied to a stored purchase of products: the
// panel stays open for the code to be typed.
TEST_F(Contas, APayableIsAlteredOnlyWithAStoredPurchase) {
    titulo("TCONTPAG", 1, 10, 20, 0, "01/05/2024", "ABERTO", "MATÉRIA PRIMA");
    TFContasTitulos& w = abrir(kKinds[1]);
    selecionar(1);
    w.btnAlterarTitulo->click();
    EXPECT_EQ(w.txtDocumento2->Text(), "0");
    {
        SeamScript script;
        script.expectInformation(
            "Compra não encontrada, é necessário relacionar a Conta à Pagar a uma Compra!");
        w.btnSalvar2->click();
    }
    EXPECT_TRUE(w.Panel4->isVisibleTo(&w));
    w.txtDocumento2->setText(QStringLiteral("9"));
    w.btnSalvar2->click();
    EXPECT_FALSE(w.Panel4->isVisibleTo(&w));
    EXPECT_EQ(rows("select COMPRA, FORNECEDOR from TCONTPAG"), QStringList{"9|20"});
}

// The right to delete is read at each deletion; a user not found may not delete.
TEST_F(Contas, DeletingNeedsTheRightReadAtThatMoment) {
    titulo("TCONTREC", 1, 10, 7, 0, "01/05/2024", "ABERTO", "A");
    TFContasTitulos& w = abrir(kKinds[0]);
    for (const char* login : {"ADMIN", "NINGUEM"}) {
        SCOPED_TRACE(login);
        banco().ExecuteDirect("update TUSUARIO set EXCLUIR_CADASTROS = 'NAO'");
        LoginUsuario = QString::fromLatin1(login);
        selecionar(1);
        SeamScript script;
        script.expectInformation("Não é possível excluir registros com este usuário!");
        w.btnExcluir->click();
        script.verify();
        EXPECT_EQ(rows("select CODIGO from TCONTREC"), QStringList{"1"});
    }
}

// The receipt after a settlement (Yes) and by "Recibo": every title of the
// sale, the chosen one highlighted; a title without sale lists itself alone.
TEST_F(Contas, TheReceiptListsTheSalesTitlesWithTheChosenOne) {
    titulo("TCONTREC", 1, 500, 7, 7, "10/05/2024", "ABERTO", "1ª PARCELA");
    titulo("TCONTREC", 2, 500, 7, 7, "10/06/2024", "ABERTO", "2ª PARCELA");
    titulo("TCONTREC", 3, 80, 7, 0, "10/06/2024", "ABERTO", "AVULSA");
    TFContasTitulos& w = abrir(kKinds[0]);
    struct Case {
        qint64 titulo;
        bool baixar;
        int listados;
    };
    for (const Case& c : {Case{2, true, 2}, Case{3, false, 1}}) {
        SCOPED_TRACE(c.titulo);
        selecionar(c.titulo);
        SeamScript script;
        if (c.baixar) {
            w.btnBaixarTitulo->click();
            script.expectInformation("Título baixado!")
                .expectConfirm("Você deseja imprimir o recibo?", true);
        }
        script.expectModal("ReportPreview", [&](QDialog&) {
            EXPECT_EQ(CodigoParcelaRecibo, c.titulo);
            EXPECT_EQ(FImpressaoRecibo->TBParcela->RecordCount(), c.listados);
        });
        if (c.baixar)
            w.btnBaixar->click();
        else
            w.btnRecibo->click();
        script.verify();
    }
}
