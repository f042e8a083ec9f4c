// A small sales and purchases database for the two consults' tests, filled
// directly, today being 15/12/2026:
// - sale 7 (today, note "004512", client 7, seller 3): items of product 1 (2)
//   and product 2 (1), their "SAIDA" rows, its down-payment posting, and the
//   receivables 11 "1ª PARCELA" 100 "ABERTO", 12 "2ª PARCELA" 33.3333
//   "ABERTO", 13 "3ª PARCELA" 100 "CANCELADO", 14 "ENTRADA" 500 "Pago";
// - sale 8 (yesterday, client 8) and sale 6 (a week ago, client 7);
// - purchase 9 (10/12/2026, note "000778", supplier 20, carrier 5): items of
//   product 1 (5, with its "ENTRADA" row) and product 2 (3, whose row was
//   never written), the payables 21 "1ª PARCELA" 100 "ABERTO" and 22
//   "2ª PARCELA" 250 "PAGO";
// - products 1 (stock 50) and 2 (stock 10); the installation's accounts
//   (2 "CONTA A RECEBER", 4 "CONTA A PAGAR"). The signed-in ADMIN may delete.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QStringList>
#include <ostream>

#include "core/Globals.h"
#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/sys/Clock.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"

// Googletest looks up a PrintTo overload for a value's type when it reports a failed assertion, so
// a QString shows as its quoted UTF-8 text instead of a dump of its bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// The statements run in this order, and the tests locate rows by these fixed codes. The two
// updates change rows already present instead of adding any. The sums agree: sale 7's items are 2
// × 1247.05 = 2494.1 and 2389.9, so 4884 gross, and after 150.5 of discount 4733.5. Purchase 9's
// items are 5 × 830 = 4150 and 3000, so 7150. Product 2's purchase gets no "ENTRADA" movement row.
inline constexpr const char* kDocumentConsultRows[] = {
    "update TEMPRESA set RAZAO_SOCIAL = 'INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA', "
    "ENDERECO = 'AV. PRESIDENTE JUSCELINO KUBITSCHEK, 1234 - SALA 56', CIDADE = 'SÃO JOSÉ "
    "DOS CAMPOS', UF = 'SP', CNPJ = '12.345.678/0001-90'",
    "update TUSUARIO set EXCLUIR_CADASTROS = 'SIM'",
    "insert into TCLIENTE (CODIGO, NOME) values (7, 'MARIA APARECIDA DOS SANTOS OLIVEIRA "
    "COSTA')",
    "insert into TCLIENTE (CODIGO, NOME) values (8, 'JOÃO BATISTA FERREIRA DE ALBUQUERQUE')",
    "insert into TVENDEDOR (CODIGO, NOME) values (3, 'CARLOS EDUARDO PEREIRA DA SILVA')",
    "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (20, 'MADEIREIRA SUL BRASILEIRA "
    "INDÚSTRIA E COMÉRCIO LTDA')",
    "insert into TTRANSPORTADORA (CODIGO, NOME) values (5, 'TRANSPORTADORA RODOVIÁRIA "
    "VALE DO PARAÍBA')",
    "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL) values (1, 'CADEIRA GIRATÓRIA "
    "PRESIDENTE COM BRAÇOS REGULÁVEIS', 50)",
    "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL) values (2, 'MESA DE ESCRITÓRIO "
    "EM L 160X150 NOGUEIRA', 10)",
    "insert into TVENDAS (CODIGO, NR_NOTA, DATA, CLIENTE, VENDEDOR, TIPO, TOTAL_BRUTO, "
    "VALOR_DESCONTOS, VALOR_TOTAL, VALOR_ENTRADA) values (7, '004512', '2026-12-15', 7, 3, "
    "'À PRAZO', 4884, 150.5, 4733.5, 500)",
    "insert into TVENDAS (CODIGO, NR_NOTA, DATA, CLIENTE, VENDEDOR, TIPO, TOTAL_BRUTO, "
    "VALOR_DESCONTOS, VALOR_TOTAL, VALOR_ENTRADA) values (8, '004513', '2026-12-14', 8, 3, "
    "'À VISTA', 1247.05, 0, 1247.05, 1247.05)",
    "insert into TVENDAS (CODIGO, NR_NOTA, DATA, CLIENTE, VENDEDOR, TIPO, VALOR_TOTAL, "
    "VALOR_ENTRADA) values (6, '004511', '2026-12-08', 7, 3, 'À VISTA', 900, 900)",
    "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL) "
    "values (1, 7, 1, 1247.05, 2, 2494.1)",
    "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL) "
    "values (2, 7, 2, 2389.9, 1, 2389.9)",
    "insert into TMOVIMENTACAO (CODIGO, TIPO, PRODUTO, QUANTIDADE, VENDA) values (1, 'SAIDA', "
    "1, 2, 7)",
    "insert into TMOVIMENTACAO (CODIGO, TIPO, PRODUTO, QUANTIDADE, VENDA) values (2, 'SAIDA', "
    "2, 1, 7)",
    "insert into TMOVIMENTACAO (CODIGO, TIPO, PRODUTO, QUANTIDADE, COMPRA) values (3, "
    "'ENTRADA', 1, 5, 9)",
    "insert into TMOV_CAIXA (CODIGO, DATA, VALOR, CONTA, DOCUMENTO, DESCRICAO) values (1, "
    "'2026-12-15', 500, 1, 'NV 004512', 'VENDA 7')",
    "insert into TCONTREC (CODIGO, VALOR, DATA_VENCIMENTO, DATA_VENDA, ESTADO, DESCRICAO, "
    "VENDA, CLIENTE) values (11, 100, '2027-01-15', '2026-12-15', 'ABERTO', '1ª PARCELA', 7, "
    "7)",
    "insert into TCONTREC (CODIGO, VALOR, DATA_VENCIMENTO, DATA_VENDA, ESTADO, DESCRICAO, "
    "VENDA, CLIENTE) values (12, 33.3333, '2027-02-15', '2026-12-15', 'ABERTO', '2ª "
    "PARCELA', 7, 7)",
    "insert into TCONTREC (CODIGO, VALOR, DATA_VENCIMENTO, DATA_VENDA, ESTADO, DESCRICAO, "
    "VENDA, CLIENTE) values (13, 100, '2027-03-15', '2026-12-15', 'CANCELADO', '3ª "
    "PARCELA', 7, 7)",
    "insert into TCONTREC (CODIGO, VALOR, DATA_VENCIMENTO, DATA_VENDA, DATA_PAGAMENTO, "
    "ESTADO, DESCRICAO, VENDA, CLIENTE) values (14, 500, '2026-12-15', '2026-12-15', "
    "'2026-12-15', 'Pago', 'ENTRADA', 7, 7)",
    "insert into TCOMPRAS (CODIGO, NR_NOTA, DATA, FORNECEDOR, TRANSPORTADORA, TIPO, "
    "TOTAL_BRUTO, VALOR_DESCONTOS, VALOR_TOTAL, VALOR_ENTRADA, VALOR_FRETE) values (9, "
    "'000778', '2026-12-10', 20, 5, 'À PRAZO', 7150, 0, 7150, 350, 180)",
    "insert into ITEN_COMPRAS (CODIGO, COMPRA, PRODUTO, PRECO_UNIT, QUANTIDADE, "
    "VALORSUBTOTAL) values (1, 9, 1, 830, 5, 4150)",
    "insert into ITEN_COMPRAS (CODIGO, COMPRA, PRODUTO, PRECO_UNIT, QUANTIDADE, "
    "VALORSUBTOTAL) values (2, 9, 2, 1000, 3, 3000)",
    "insert into TCONTPAG (CODIGO, VALOR, DATA_VENCIMENTO, DATA_COMPRA, ESTADO, DESCRICAO, "
    "COMPRA, FORNECEDOR) values (21, 100, '2027-01-10', '2026-12-10', 'ABERTO', '1ª "
    "PARCELA', 9, 20)",
    "insert into TCONTPAG (CODIGO, VALOR, DATA_VENCIMENTO, DATA_COMPRA, DATA_PAGAMENTO, "
    "ESTADO, DESCRICAO, COMPRA, FORNECEDOR) values (22, 250, '2026-12-10', '2026-12-10', "
    "'2026-12-10', 'PAGO', '2ª PARCELA', 9, 20)",
};

// The rows above, as one desktop stores them; ADMIN signed in.
inline void fillDocumentConsultData(Connection& banco) {
    // Each statement is decoded as UTF-8 because the literals hold accented letters, and each is
    // executed on its own.
    for (const char* sql : kDocumentConsultRows) banco.ExecuteDirect(QString::fromUtf8(sql));
    // This comes after the loop, so it sees every code the inserts above stored.
    testdb::takeStoredCodes(banco);
    // This is a global that outlives the fixture. The first update gave every user
    // EXCLUIR_CADASTROS 'SIM', so this user may delete. Tests that use this function clear it
    // themselves when they end.
    LoginUsuario = QStringLiteral("ADMIN");
}

// Members are constructed before the constructor's body runs. So relogio_ and data_ already exist
// when the rows are filled through banco().
class DocumentConsultFixture : public ::testing::Test {
  protected:
    // The constructor creates this folder with mkpath, which also makes any missing parents and
    // succeeds when the folder is already there.
    static constexpr const char* kPngFolder = "/work/notes/png/i31c";

    // The rows are filled for each test, since googletest builds a new fixture object per test.
    DocumentConsultFixture() {
        fillDocumentConsultData(banco());
        QDir().mkpath(QString::fromLatin1(kPngFolder));
    }

    // This dereferences the global DM, which must be set by the time any test or the constructor
    // calls it.
    Connection& banco() { return *DM->SQLConnection1; }

    QStringList rows(const QString& sql) { return testdb::rows(banco(), sql); }

    // The rows a deletion or a refused operation may touch, as one text.
    std::string everything() {
        // Each table's rows are taken ordered by code and followed by a "--" marker. A snapshot
        // taken before an operation and one taken after can then be compared as two strings, and a
        // change in any table shows in the right section.
        QStringList all;
        for (const char* sql :
             {"select CODIGO, ESTOQUEATUAL from TPRODUTO order by CODIGO",
              "select CODIGO from TVENDAS order by CODIGO",
              "select CODIGO, VENDA from ITEN_VENDAS order by CODIGO",
              "select CODIGO, VALOR, ESTADO, DESCRICAO from TCONTREC order by CODIGO",
              "select CODIGO from TCOMPRAS order by CODIGO",
              "select CODIGO, COMPRA from ITEN_COMPRAS order by CODIGO",
              "select CODIGO, VALOR, ESTADO, DESCRICAO from TCONTPAG order by CODIGO",
              "select CODIGO, TIPO, PRODUTO, QUANTIDADE from TMOVIMENTACAO order by CODIGO",
              "select CODIGO, VALOR, CONTA from TMOV_CAIXA order by CODIGO"})
            all << rows(QString::fromLatin1(sql)) << QStringLiteral("--");
        // The lists are joined into a single std::string, which googletest prints in full when two
        // snapshots differ.
        return testdb::lines(all);
    }

    // The clock stays fixed at 10:00 on 15/12/2026 for the fixture's whole life. It is declared
    // before data_, so it is constructed first and destroyed last.
    const FixedClock relogio_{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    testdb::TestDataModule data_;
};
