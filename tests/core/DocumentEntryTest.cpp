// The document entry's rule for titles to write again before a conclusion,
// and two desktops concluding sales of one product at once through the
// server: every exit counts, codes stay distinct, nothing fails.
#include "core/DocumentEntry.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

#include "core/InstallData.h"
#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/TestDatabase.h"

namespace {

PaymentTerms terms(const char* tipo, int parcelas, double entrada, double total) {
    PaymentTerms t;
    t.documento = 12;
    t.parte = 7;
    t.data = QDate(2026, 12, 15);
    t.parcelas = parcelas;
    t.diaVencimento = 10;
    t.valorEntrada = entrada;
    t.valorTotal = total;
    t.tipo = QString::fromUtf8(tipo);
    t.tipoMostrado = t.tipo;
    return t;
}

TEST(TitlesOutOfDate, CountOrAmountsOfAnotherPlanMeanWritingThemAgain) {
    const struct {
        const char* name;
        std::vector<double> guardados;
        PaymentTerms terms;
        bool outOfDate;
    } cases[] = {
        {"never generated, no instalments", {}, terms("À PRAZO", 0, 0, 500), false},
        {"never generated, three instalments", {}, terms("À PRAZO", 3, 0, 900), true},
        {"the plan's three", {300, 300, 300}, terms("À PRAZO", 3, 0, 900), false},
        {"three and the down payment", {250, 250, 250, 150}, terms("À PRAZO", 3, 150, 900), false},
        {"within a cent of the plan", {300.004, 300, 299.996}, terms("À PRAZO", 3, 0, 900), false},
        {"of an older total", {200, 200, 200}, terms("À PRAZO", 3, 0, 900), true},
        {"count matching N + 1 but not the plan's",
         {300, 300, 300, 0},
         terms("À PRAZO", 3, 0, 900),
         true},
        {"two where three are asked", {450, 450}, terms("À PRAZO", 3, 0, 900), true},
        {"no total: the count alone decides", {100}, terms("À PRAZO", 1, 0, 0), false},
        {"a cash kind's paid row of the total", {900}, terms("À VISTA", 0, 0, 900), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(titlesOutOfDate(c.guardados, c.terms, DocumentKind::venda()), c.outOfDate);
    }
}

// Four desktops conclude sales of the same product at the same moment, each
// with a down payment on the day's one cash row.
TEST(DocumentEntryDesktops, SalesOfOneProductConcludedAtOnceAllCount) {
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    QTemporaryDir servidor;
    const QString arquivo = servidor.filePath("MERIVOX.GDB");
    install::createMainDatabase(arquivo, TestDatabase::user(), TestDatabase::password(), "ADMIN",
                                "ADMIN");
    const QString linhaServidor = qEnvironmentVariable("VX_TEST_SERVER") + ":" + arquivo;
    auto connect = [&](TDM& desktop) {
        desktop.SQLConnection1->setDatabase(linhaServidor);
        desktop.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
        desktop.SQLConnection1->Open();
    };
    constexpr int kDesktops = 4;
    constexpr int kVendas = 3;
    const QDate data(2026, 12, 15);
    {
        TDM preparo;
        connect(preparo);
        Connection& banco = *preparo.SQLConnection1;
        banco.ExecuteDirect(
            "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL) values (1, 'CAMISA', 100)");
        banco.ExecuteDirect("insert into TCLIENTE (CODIGO, NOME) values (7, 'MARIA')");
        for (int venda = 1; venda <= kDesktops * kVendas; ++venda) {
            banco.ExecuteDirect(QStringLiteral("insert into TVENDAS (CODIGO, TIPO) values (%1, "
                                               "'À VISTA')")
                                    .arg(venda));
            banco.ExecuteDirect(QStringLiteral("insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, "
                                               "PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL) values "
                                               "(%1, %1, 1, 10, 2, 20)")
                                    .arg(venda));
        }
    }
    std::atomic<int> prontos{0};
    auto desktop = [&](int numero) {
        try {
            TDM tdm;
            connect(tdm);
            DocumentEntry entrada(DocumentKind::venda(), tdm);
            ++prontos;
            while (prontos < kDesktops) std::this_thread::yield();
            for (int i = 0; i < kVendas; ++i) {
                DocumentConclusion c;
                c.documento = numero * kVendas + i + 1;
                c.nota = QString::number(c.documento);
                c.data = data;
                c.parte = 7;
                c.valorEntrada = 20;
                c.header = {{QStringLiteral("NR_NOTA"), c.nota},
                            {QStringLiteral("CLIENTE"), 7},
                            {QStringLiteral("DATA"), data}};
                c.itens = entrada.items(c.documento);
                entrada.conclude(c);
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            prontos = kDesktops;
        }
    };
    std::vector<std::thread> desktops;
    for (int i = 0; i < kDesktops; ++i) desktops.emplace_back(desktop, i);
    for (std::thread& thread : desktops) thread.join();

    TDM conferencia;
    connect(conferencia);
    Connection& banco = *conferencia.SQLConnection1;
    const int vendas = kDesktops * kVendas;
    EXPECT_EQ(Query::scalarFloat(banco, "select ESTOQUEATUAL from TPRODUTO"), 100 - vendas * 2);
    EXPECT_EQ(Query::scalarInt(banco,
                               "select count(distinct CODIGO) from TMOVIMENTACAO "
                               "where TIPO = 'SAIDA'"),
              vendas);
    EXPECT_EQ(Query::scalarInt(banco, "select count(distinct VENDA) from TMOVIMENTACAO"), vendas);
    EXPECT_EQ(Query::scalarInt(banco, "select count(distinct CODIGO) from TMOV_CAIXA"), vendas);
    EXPECT_EQ(Query::scalarFloat(banco, "select sum(VALOR) from TMOV_CAIXA"), vendas * 20);
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TVENDAS where NR_NOTA is not null"),
              vendas);
}

}  // namespace
