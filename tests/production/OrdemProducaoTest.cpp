// Production orders on one product made of two raw materials: the stock
// effects of an order's whole life, step by step; a new order cancelled;
// the refusals outside edit and of a manufactured item's status; a failure
// forced during Salvar, Excluir and "Fabricado"; the delete right; and two
// desktops manufacturing items of one product through the server.
#include <QDialog>

#include "core/StockMovement.h"
#include "forms/DetailTab.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "production/OrdemProducao.h"
#include "production/UOrdemProducao.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TempInstall.h"
#include "tests/support/Typing.h"

namespace {

const QString kConfirmaExclusao = QStringLiteral("Você realmente deseja excluir o registro?");
constexpr qint64 kChapa = 1;
constexpr qint64 kTinta = 2;
constexpr qint64 kEstante = 10;

class OrdensProducao : public ProductionFixture {
  protected:
    // The product (stock 5, sold at 10) takes 2 plates at 3.00 and 0.5 of
    // paint at 8.00 per unit; 100 plates and 50 of paint in stock.
    OrdensProducao() {
        materia(kChapa, "CHAPA DE AÇO GALVANIZADO 2 MM", 100, 3);
        materia(kTinta, "TINTA EPÓXI CINZA", 50, 8);
        produto(kEstante, "ESTANTE DE AÇO 6 PRATELEIRAS", 10, 5);
        composicao(1, kEstante, kChapa, 2, 3);
        composicao(2, kEstante, kTinta, 0.5, 8);
        executar("insert into TVENDEDOR (CODIGO, NOME) values (3, 'MARIA APARECIDA DOS SANTOS')");
        carregar();
        DM->TBVENDEDOR->Open();
        DM->TBMOVIMENTACAO->Open();
    }

    void produto(qint64 codigo, const QString& descricao, double venda, double estoque) {
        executar(
            "insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_VENDA, ESTOQUEATUAL)"
            " values (:p0, :p1, :p2, :p3)",
            {codigo, descricao, venda, estoque});
    }
    void composicao(qint64 codigo, qint64 produto, qint64 materia, double quantidade,
                    double preco) {
        executar(
            "insert into TITEM_MATERIA_DO_PRODUTO (CODIGO, PRODUTO, MATERIA, QUANTIDADE,"
            " PRECO_UNIT, SUBTOTAL) values (:p0, :p1, :p2, :p3, :p4, :p5)",
            {codigo, produto, materia, quantidade, preco, quantidade * preco});
    }
    double estoqueProduto() {
        return real(
            QStringLiteral("select ESTOQUEATUAL from TPRODUTO where CODIGO = %1").arg(kEstante));
    }
    // What the order's material rows hold of a raw material.
    double nasLinhas(qint64 materia) {
        return real(
            QStringLiteral(
                "select sum(QUANTIDADE) from TITEM_MAT_ORDEM_PRODUCAO where MATERIA_PRIMA = %1")
                .arg(materia));
    }
    // Everything an order touches, as text.
    std::string tudo() {
        return linhas("select CODIGO, ESTOQUE_ATUAL from TMATERIA_PRIMA order by CODIGO") + "\n" +
               linhas("select CODIGO, ESTOQUEATUAL from TPRODUTO order by CODIGO") + "\n" +
               linhas("select CODIGO, QUANTIDADE, ITEM_ORDEM_PRODUCAO from TMOVIMENTACAO") + "\n" +
               linhas(
                   "select CODIGO, VALOR_PRODUTOS, NOME_FUNCIONARIO from TORDEM_PRODUCAO"
                   " order by CODIGO") +
               "\n" + linhas("select CODIGO, QUANTIDADE, STATUS from TITEM_ORDEM_PRODUCAO") + "\n" +
               linhas("select CODIGO, QUANTIDADE from TITEM_MAT_ORDEM_PRODUCAO order by CODIGO");
    }

    // Item Novo, the product's code and the quantity typed, item Salvar.
    void item(TFOrdemProducao& w, const QString& quantidade) {
        w.btnNovoItem->click();
        digitar(w.txtProduto, QString::number(kEstante));
        digitar(w.DBEdit17, quantidade);
        w.btnSalvarItem->click();
    }
    // Stands the items' grid on the item of this position (0-based).
    void noItem(TFOrdemProducao& w, int linha) {
        w.TBITEMOP->First();
        w.TBITEMOP->MoveBy(linha);
    }
    void fabricar(TFOrdemProducao& w, int linha, SeamScript& script) {
        noItem(w, linha);
        script.expectConfirm(kConfirmaFabricado, true);
        w.btnFabricado->click();
    }
};

// One order through its whole life: raw stock, product stock and movement
// rows follow each step, a stored order's raw stock taken always equals its
// material rows, and all is as before at the end.
TEST_F(OrdensProducao, StockFollowsTheOrdersLifeAndComesBackWhenItIsDeleted) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    const struct {
        const char* step;
        std::function<void()> act;
        double chapa;
        double tinta;
        double produto;
        int movimentos;
        bool armazenada;
    } steps[] = {
        {"item of 4 in a new order",
         [&] {
             w.btnNovoClick();
             item(w, "4");
         },
         100, 50, 5, 0, false},
        {"the new order saved", [&] { w.btnSalvar->click(); }, 92, 48, 5, 0, true},
        {"item of 2 in the stored order",
         [&] {
             w.btnAlterar->click();
             item(w, "2");
         },
         88, 47, 5, 0, true},
        {"saved again", [&] { w.btnSalvar->click(); }, 88, 47, 5, 0, true},
        {"the 4 manufactured",
         [&] {
             fabricar(w, 0, script);
             w.btnSalvar->click();
         },
         88, 47, 9, 1, true},
        {"the item of 2 deleted",
         [&] {
             w.btnAlterar->click();
             noItem(w, 1);
             script.expectConfirm(kConfirmaExclusao, true);
             w.btnExcluirItem->click();
             w.btnSalvar->click();
         },
         92, 48, 9, 1, true},
        {"the order deleted",
         [&] {
             script.expectConfirm(kConfirmaExclusao, true);
             w.btnExcluir->click();
         },
         100, 50, 5, 0, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        script.verify();
        EXPECT_DOUBLE_EQ(estoque(kChapa), s.chapa);
        EXPECT_DOUBLE_EQ(estoque(kTinta), s.tinta);
        EXPECT_DOUBLE_EQ(estoqueProduto(), s.produto);
        EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO"), s.movimentos);
        if (s.armazenada) {
            EXPECT_DOUBLE_EQ(100 - estoque(kChapa), nasLinhas(kChapa));
            EXPECT_DOUBLE_EQ(50 - estoque(kTinta), nasLinhas(kTinta));
        }
    }
    EXPECT_EQ(inteiro("select count(*) from TITEM_ORDEM_PRODUCAO"), 0);
    EXPECT_EQ(inteiro("select count(*) from TITEM_MAT_ORDEM_PRODUCAO"), 0);
    EXPECT_EQ(inteiro("select count(*) from TORDEM_PRODUCAO"), 0);
}

// On a database whose code generators are behind its codes (an order with
// its item, material rows and movement imported with codes of their own), a
// new order, its item, its material rows and the movement of the
// manufactured item are stored past them.
TEST_F(OrdensProducao, AnOrderWithTheGeneratorsBehindStoresPastTheImportedCodes) {
    executar("insert into TORDEM_PRODUCAO (CODIGO, DESCRICAO) values (1, 'IMPORTADA')");
    executar(
        "insert into TITEM_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, PRODUTO, QUANTIDADE, "
        "STATUS) values (1, 1, 10, 1, 'FABRICADO')");
    for (const char* codigo : {"1", "2"})
        executar(QStringLiteral("insert into TITEM_MAT_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, "
                                "MATERIA_PRIMA, QUANTIDADE) values (%1, 1, 1, 0)")
                     .arg(QString::fromLatin1(codigo)));
    executar(
        "insert into TMOVIMENTACAO (CODIGO, PRODUTO, QUANTIDADE, TIPO) values (1, 10, 0, "
        "'ENTRADA')");
    testdb::putGeneratorsBehind(banco());
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    w.btnNovoClick();
    item(w, "4");
    w.btnSalvar->click();
    fabricar(w, 0, script);
    w.btnSalvar->click();
    script.verify();
    EXPECT_EQ(linhas("select CODIGO, ORDEM_PRODUCAO, QUANTIDADE from TITEM_ORDEM_PRODUCAO "
                     "order by CODIGO"),
              testdb::lines({"1|1|1", "2|2|4"}));
    EXPECT_EQ(linhas("select CODIGO, MATERIA_PRIMA, QUANTIDADE from TITEM_MAT_ORDEM_PRODUCAO "
                     "where ORDEM_PRODUCAO = 2 order by CODIGO"),
              testdb::lines({"3|1|8", "4|2|2"}));
    EXPECT_EQ(linhas("select CODIGO, QUANTIDADE, ITEM_ORDEM_PRODUCAO from TMOVIMENTACAO "
                     "order by CODIGO"),
              testdb::lines({"1|0|null", "2|4|2"}));
    EXPECT_DOUBLE_EQ(estoqueProduto(), 9);
}

// The rows pulled, the header Salvar writes and the movement "Fabricado" writes.
TEST_F(OrdensProducao, PulledRowsHeaderAndMovementHoldTheirValues) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    w.btnNovo->click();
    EXPECT_EQ(DM->TBORDEM_PRODUCAO->FieldByName("CODIGO_INTERNO").AsString(), "0000001");
    EXPECT_EQ(DM->TBORDEM_PRODUCAO->FieldByName("LOGIN").AsString(), "CHEFE");
    digitar(w.DBEdit3, "ESTANTES DA LOJA CENTRO");
    digitar(w.DBEdit6, "3");
    item(w, "4");
    EXPECT_EQ(linhas("select MATERIA_PRIMA, DESC_MATERIA_PRIMA, CUSTO, QUANTIDADE, SUBTOTAL,"
                     " STATUS, DESC_ORDEM_PRODUCAO from TITEM_MAT_ORDEM_PRODUCAO order by CODIGO"),
              "1|CHAPA DE AÇO GALVANIZADO 2 MM|3|8|24|REQUISITADA|ESTANTES DA LOJA CENTRO\n"
              "2|TINTA EPÓXI CINZA|8|2|16|REQUISITADA|ESTANTES DA LOJA CENTRO");
    EXPECT_EQ(w.TBMATERIA_OP->RecordCount(), 2);
    w.btnSalvar->click();
    EXPECT_EQ(linhas("select VALOR_PRODUTOS, CUSTO_MATERIAS, POSSIVEL_LUCRO, VALOR_TOTAL,"
                     " NOME_FUNCIONARIO from TORDEM_PRODUCAO"),
              "40|40|0|40|MARIA APARECIDA DOS SANTOS");
    EXPECT_EQ(linhas("select PRODUTO, DESC_PRODUTO, QUANTIDADE, PRECO_UNIT, SUBTOTAL, STATUS"
                     " from TITEM_ORDEM_PRODUCAO"),
              "10|ESTANTE DE AÇO 6 PRATELEIRAS|4|10|40|ENCOMENDADO");
    fabricar(w, 0, script);
    EXPECT_EQ(linhas("select PRODUTO, QUANTIDADE, PRECO_UNITARIO, PRECO_TOTAL, TIPO, OBSERVACAO,"
                     " DESC_PRODUTO, ITEM_ORDEM_PRODUCAO from TMOVIMENTACAO"),
              "10|4|10|40|ENTRADA|Produto Fabricado na Ordem de Produção Código: 1|"
              "ESTANTE DE AÇO 6 PRATELEIRAS|1");
    EXPECT_EQ(linhas("select STATUS from TITEM_ORDEM_PRODUCAO"), "FABRICADO");
    // Pressed again on the same item: nothing more.
    fabricar(w, 0, script);
    script.verify();
    EXPECT_DOUBLE_EQ(estoqueProduto(), 9);
    EXPECT_EQ(inteiro("select count(*) from TMOVIMENTACAO"), 1);
}

// A new order cancelled after items leaves no row of its code and no stock
// change; the next new order starts with empty tabs.
TEST_F(OrdensProducao, CancellingANewOrderLeavesNothing) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    const std::string antes = tudo();
    w.btnNovo->click();
    item(w, "3");
    w.btnNovoItem->click();
    digitar(w.txtProduto, QString::number(kEstante));
    w.btnCancelar->click();
    EXPECT_EQ(tudo(), antes);
    w.btnNovo->click();
    EXPECT_EQ(w.TBITEMOP->RecordCount(), 0);
    EXPECT_EQ(w.TBMATERIA_OP->RecordCount(), 0);
    w.close();
    EXPECT_EQ(tudo(), antes);
    script.verify();
}

// What is refused in a box is told by the box's caption, never its column:
// an incomplete time, a number typed as no number, a quantity beyond what
// is stored; the order keeps what it held.
TEST_F(OrdensProducao, ARefusedBoxIsNamedByItsCaption) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    w.btnNovo->click();
    const struct {
        QWidget* box;
        const char* typed;
        const char* message;
    } refused[] = {
        {w.DBEdit12, "1", "Valor incompleto em HORÁRIO INÍCIO:"},
        {w.DBEdit24, "9", "Valor incompleto em HORÁRIO FIM:"},
        {w.DBEdit23, "31022026", "em DATA FIM"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        script.expectErrorContaining(QString::fromUtf8(c.message));
        digitar(c.box, QString::fromUtf8(c.typed));
        script.verify();
        qobject_cast<QLineEdit*>(c.box)->clear();
    }
    w.btnNovoItem->click();
    digitar(w.txtProduto, QString::number(kEstante));
    script.expectErrorContaining(QStringLiteral("'2e3' não é um número válido em QTD."));
    digitar(w.DBEdit17, "2e3");
    script.verify();
    w.btnCancelar->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TORDEM_PRODUCAO"), 0);
}

// Item changes outside edit, "Fabricado" on a new order and Alterar on a
// manufactured item are refused with their messages and change nothing.
TEST_F(OrdensProducao, RefusalsShowTheirMessagesAndChangeNothing) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    w.btnNovo->click();
    item(w, "1");
    script.expectInformation(kSalveAntesDeFabricar);
    w.btnFabricado->click();
    script.verify();
    w.btnSalvar->click();
    const std::string antes = tudo();
    const struct {
        QPushButton* button;
        QString message;
    } cases[] = {
        {w.btnNovoItem,
         "É necessário estar em modo de edição para acrescentar itens à ordem de "
         "produção!"},
        {w.btnAlterarItem,
         "É necessário estar em modo de edição para alterar itens da ordem de "
         "produção!"},
        {w.btnExcluirItem,
         "É necessário estar em modo de edição para excluir itens da ordem de "
         "produção!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        script.expectInformation(c.message);
        c.button->click();
        script.verify();
        EXPECT_EQ(tudo(), antes);
    }
    fabricar(w, 0, script);
    script.expectInformation(kJaFabricado);
    w.btnAlterarItem->click();
    script.verify();
    EXPECT_FALSE(w.btnSalvarItem->isEnabled());
}

// Alterar on an item lets only its status change; the pulled rows stay.
TEST_F(OrdensProducao, AlterarOnAnItemChangesOnlyItsStatus) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    w.btnNovo->click();
    item(w, "4");
    w.btnAlterarItem->click();
    for (QWidget* box : std::initializer_list<QWidget*>{
             w.txtProduto, w.DBLookupComboBox2, w.btnProduto, w.DBEdit17, w.DBEdit22, w.DBEdit18})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_TRUE(w.DBComboBox1->isEnabled());
    w.DBComboBox1->setCurrentIndex(w.DBComboBox1->findText("EM FABRICAÇÃO"));
    emit w.DBComboBox1->activated(w.DBComboBox1->currentIndex());
    w.btnSalvarItem->click();
    w.btnSalvar->click();
    EXPECT_EQ(linhas("select QUANTIDADE, STATUS from TITEM_ORDEM_PRODUCAO"), "4|EM FABRICAÇÃO");
    EXPECT_EQ(linhas("select QUANTIDADE from TITEM_MAT_ORDEM_PRODUCAO order by CODIGO"), "8\n2");
    script.verify();
}

// Without the delete right the order's and the item's Excluir do nothing and
// say nothing.
TEST_F(OrdensProducao, WithoutTheDeleteRightNothingIsDeletedSilently) {
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    w.btnNovo->click();
    item(w, "4");
    w.btnSalvar->click();
    usuario("AUXILIAR", "NAO");
    LoginUsuario = "AUXILIAR";
    const std::string antes = tudo();
    w.btnExcluir->click();
    w.btnAlterar->click();
    w.btnExcluirItem->click();
    w.btnSalvar->click();
    EXPECT_EQ(tudo(), antes);
    script.verify();
}

// A failure the database forces at the last step of Salvar, "Fabricado" and
// Excluir leaves the database as it was; the operation succeeds afterwards.
TEST_F(OrdensProducao, AFailureDuringSalvarFabricadoOrExcluirLeavesTheDatabaseAsItWas) {
    banco().ExecuteDirect("create exception E_FALHA_FORCADA 'falha forçada'");
    SeamScript script;
    TFOrdemProducao& w = open(FOrdemProducao);
    w.btnNovo->click();
    item(w, "4");
    // `pergunta`: the question the operation asks before it writes.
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
    falhar("TORDEM_PRODUCAO before update", {}, [&] { w.btnSalvar->click(); });
    w.btnSalvar->click();
    EXPECT_DOUBLE_EQ(estoque(kChapa), 92);
    falhar("TITEM_ORDEM_PRODUCAO before update", kConfirmaFabricado, [&] {
        noItem(w, 0);
        w.btnFabricado->click();
    });
    fabricar(w, 0, script);
    w.btnSalvar->click();
    EXPECT_DOUBLE_EQ(estoqueProduto(), 9);
    falhar("TORDEM_PRODUCAO before delete", kConfirmaExclusao, [&] { w.btnExcluir->click(); });
    script.expectConfirm(kConfirmaExclusao, true);
    w.btnExcluir->click();
    script.verify();
    EXPECT_DOUBLE_EQ(estoque(kChapa), 100);
    EXPECT_DOUBLE_EQ(estoqueProduto(), 5);
}

// Two desktops on one server database manufacture items of one product at
// once: both entries count, with distinct movement codes.
TEST(OrdensProducaoTwoDesktops, BothManufacturedEntriesCount) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    resetModeVariables();
    testdb::ServerDesktop desktop;
    const QString& linha = desktop.linha;
    LoginUsuario = "ADMIN";
    registerRegistrationWindows();
    registerProductionWindows();
    for (const char* sql :
         {"insert into TPRODUTO (CODIGO, DESCRICAO, PRECO_VENDA, ESTOQUEATUAL)"
          " values (10, 'ESTANTE DE AÇO', 10, 5)",
          "insert into TORDEM_PRODUCAO (CODIGO, DESCRICAO) values (1, 'LOJA CENTRO')",
          "insert into TITEM_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, PRODUTO, QUANTIDADE,"
          " PRECO_UNIT, SUBTOTAL, STATUS) values (1, 1, 10, 4, 10, 40, 'ENCOMENDADO')",
          "insert into TITEM_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, PRODUTO, QUANTIDADE,"
          " PRECO_UNIT, SUBTOTAL, STATUS) values (2, 1, 10, 3, 10, 30, 'ENCOMENDADO')"})
        DM->SQLConnection1->ExecuteDirect(QString::fromUtf8(sql));
    TDM segundo;
    segundo.SQLConnection1->setDatabase(linha);
    segundo.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
    segundo.SQLConnection1->Open();
    {
        SeamScript script;
        TFOrdemProducao& w = createForm(FOrdemProducao, nullptr);
        w.show();
        activate(&w);
        // The other desktop manufactures the second item while this one
        // shows the product's stock as it was.
        EXPECT_TRUE(fabricarItem(2, segundo));
        w.TBITEMOP->First();
        script.expectConfirm(kConfirmaFabricado, true);
        w.btnFabricado->click();
        w.btnSalvar->click();
        script.verify();
        delete &w;
    }
    EXPECT_DOUBLE_EQ(
        Query::scalarFloat(*segundo.SQLConnection1, "select ESTOQUEATUAL from TPRODUTO"), 12);
    EXPECT_EQ(Query::scalarInt(*segundo.SQLConnection1,
                               "select count(distinct CODIGO) from TMOVIMENTACAO"),
              2);
    EXPECT_EQ(
        Query::scalarInt(*segundo.SQLConnection1,
                         "select count(*) from TITEM_ORDEM_PRODUCAO where STATUS = 'FABRICADO'"),
        2);
    segundo.SQLConnection1->Close();
    LoginUsuario.clear();
}

// ---- A desktop that dies in the middle of an order

// A desktop on the databases `args` name: a new order with an item of 4
// shelves saved (the composition pulled into it), the order itself saved
// too when `args` say "salva"; then it waits to be killed.
VX_TEST_CHILD(ordemMorta) {
    TDM dm;
    DM = &dm;
    for (auto [connection, path] : {std::pair{dm.SQLConnection1.get(), args.at(0)},
                                    std::pair{dm.SQLConnection2.get(), args.at(1)}}) {
        connection->setDatabase(path);
        connection->setAccount(testdb::kUser, testdb::kPassword);
        connection->Open();
    }
    registerRegistrationWindows();
    registerProductionWindows();
    LoginUsuario = QStringLiteral("CHEFE");
    for (ClientDataset* dataset :
         {dm.TBMATERIAPRIMA, dm.TBPRODUTOS, dm.TBVENDEDOR, dm.TBMOVIMENTACAO, dm.TBITEM_MAT_PROD})
        dataset->Open();
    SeamScript script;
    TFOrdemProducao& w = createForm(FOrdemProducao, nullptr);
    w.show();
    activate(&w);
    if (!QTest::qWaitForWindowExposed(&w))
        return 2;
    w.btnNovo->click();
    w.btnNovoItem->click();
    digitar(w.txtProduto, QString::number(kEstante));
    digitar(w.DBEdit17, QStringLiteral("4"));
    w.btnSalvarItem->click();
    if (args.at(2) == QLatin1String("salva"))
        w.btnSalvar->click();
    childReady();
    QTest::qWait(60000);
    return 1;  // killed before
}

// Whether the order's materials left raw stock is stored with it: a desktop
// that died before the order's first Salvar left them in stock, and whoever
// saves the order next takes them (nothing is manufactured before); one that
// died after it took them once, and the next save takes nothing again.
TEST_F(OrdensProducao, AnOrderLeftByADesktopThatDiedTakesItsMaterialsAtTheNextSave) {
    const struct {
        const char* momento;
        bool salva;
    } casos[] = {{"killed before the order's first Salvar", false},
                 {"killed after the order's first Salvar", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.momento);
        const qint64 antes = inteiro("select coalesce(max(CODIGO), 0) from TORDEM_PRODUCAO");
        DM->SQLConnection1->Close();
        DM->SQLConnection2->Close();
        {
            ChildProcess filho("ordemMorta", {module_.mainPath(), module_.configPath(),
                                              caso.salva ? "salva" : "nova"});
            ASSERT_TRUE(filho.waitUntilReady()) << filho.errors().toStdString();
            filho.kill();
            EXPECT_TRUE(filho.waitForEnd().killed);
        }
        DM->SQLConnection1->Open();
        DM->SQLConnection2->Open();
        carregar();
        for (ClientDataset* dataset : {DM->TBORDEM_PRODUCAO, DM->TBITEMOP, DM->TBITEM_MAT_OP}) {
            dataset->Close();
            dataset->Open();
        }
        const qint64 ordem = inteiro("select max(CODIGO) from TORDEM_PRODUCAO");
        ASSERT_GT(ordem, antes);
        ASSERT_EQ(inteiro(QStringLiteral("select count(*) from TITEM_MAT_ORDEM_PRODUCAO where "
                                         "ORDEM_PRODUCAO = %1")
                              .arg(ordem)),
                  2);
        EXPECT_EQ(estoque(kChapa), caso.salva ? 92 : 100);

        SeamScript script;
        TFOrdemProducao& w = open(FOrdemProducao);
        ASSERT_TRUE(DM->TBORDEM_PRODUCAO->Locate("CODIGO", ordem));
        w.btnAlterar->click();
        if (!caso.salva) {
            w.TBITEMOP->First();
            script.expectInformation(kSalveAntesDeFabricar);
            w.btnFabricado->click();
            script.verify();
            EXPECT_EQ(estoqueProduto(), 5);
        }
        w.btnSalvar->click();
        EXPECT_EQ(estoque(kChapa), 92);
        EXPECT_EQ(estoque(kTinta), 48);
        w.btnAlterar->click();
        w.btnSalvar->click();
        EXPECT_EQ(estoque(kChapa), 92);
        w.close();
        script.verify();

        // Put back for the next case: the order deleted returns what it took.
        excluirOrdem(ordem);
        EXPECT_EQ(estoque(kChapa), 100);
        EXPECT_EQ(estoque(kTinta), 50);
    }
}

}  // namespace
