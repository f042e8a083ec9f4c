// A small sales database for the sales reports' tests, filled directly:
// three sellers (two of them namesakes), three clients in two states (one
// whose name begins with a digit), two suppliers, two groups, three products
// and four sales with their items.
//
// Sales: 1 on 10/02/2024 (client 7, seller 3, 1.000,00, two items of the
// MESA and one of the CADEIRA); 2 on 29/02/2024 with no client (seller 4,
// 500,00, CADEIRAs); 3 on 01/03/2024 (client 8, seller 5, 1.234,50,
// PARAFUSOs); 4 on 28/02/2023 (client 7, no seller, 50,00). In 2024 the
// MESA sold 3 for 750,00, the CADEIRA 8 for 850,00, the PARAFUSO 50 for 25,00.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/report/PreparedReport.h"
#include "tests/support/SchemaDatabase.h"

class SalesReportFixture : public ::testing::Test {
  protected:
    SalesReportFixture() {
        for (const char* sql : {
                 "update TEMPRESA set RAZAO_SOCIAL = 'INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA "
                 "LTDA', ENDERECO = 'AV. PRESIDENTE JUSCELINO KUBITSCHEK, 1234 - SALA 56', CIDADE "
                 "= 'SÃO JOSÉ DOS CAMPOS', UF = 'SP', CNPJ = '12.345.678/0001-90'",
                 "insert into TVENDEDOR (CODIGO, NOME) values (3, 'CARLOS EDUARDO PEREIRA DA "
                 "SILVA')",
                 "insert into TVENDEDOR (CODIGO, NOME) values (4, 'ANA PAULA')",
                 "insert into TVENDEDOR (CODIGO, NOME) values (5, 'ANA PAULA')",
                 "insert into TCLIENTE (CODIGO, NOME, UF, TELEFONE1, CELULAR, EMAIL) values (7, "
                 "'MARIA APARECIDA DOS SANTOS OLIVEIRA', 'SP', '(12) 3941-5566', '(12) "
                 "99123-4567', 'maria.aparecida@provedor.com.br')",
                 "insert into TCLIENTE (CODIGO, NOME, UF, TELEFONE1) values (8, 'JOÃO BATISTA "
                 "FERREIRA', 'MG', '(31) 3222-1100')",
                 "insert into TCLIENTE (CODIGO, NOME, UF) values (9, '3M DO BRASIL', 'SP')",
                 "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (20, 'MADEIREIRA SUL')",
                 "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (21, 'METALÚRGICA SÃO "
                 "JOSÉ')",
                 "insert into TGRUPO (CODIGO, DESCRICAO) values (30, 'MÓVEIS')",
                 "insert into TGRUPO (CODIGO, DESCRICAO) values (31, 'FERRAGENS')",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, REFERENCIA, GRUPO, FORNECEDOR, "
                 "PRECO_COMPRA, PRECO_VENDA) values (10, 'MESA DE JANTAR EM MADEIRA MACIÇA', "
                 "'MJ-100', 30, 20, 100, 250)",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, GRUPO, FORNECEDOR, PRECO_VENDA) values "
                 "(11, 'CADEIRA ESTOFADA', 30, 21, 80)",
                 "insert into TPRODUTO (CODIGO, DESCRICAO, GRUPO, FORNECEDOR, PRECO_COMPRA, "
                 "PRECO_VENDA) values (12, 'PARAFUSO SEXTAVADO', 31, 21, 10, 23.45)",
                 "insert into TVENDAS (CODIGO, NR_NOTA, DATA, TIPO, VALOR_TOTAL, VALOR_ENTRADA, "
                 "VALOR_DESCONTOS, CLIENTE, VENDEDOR) values (1, '000101', '2024-02-10', 'À "
                 "VISTA', 1000, 100, 10, 7, 3)",
                 "insert into TVENDAS (CODIGO, NR_NOTA, DATA, VALOR_TOTAL, VALOR_ENTRADA, "
                 "VALOR_DESCONTOS, VENDEDOR) values (2, '000102', '2024-02-29', 500, 0, 5, 4)",
                 "insert into TVENDAS (CODIGO, NR_NOTA, DATA, VALOR_TOTAL, CLIENTE, VENDEDOR) "
                 "values (3, '000103', '2024-03-01', 1234.5, 8, 5)",
                 "insert into TVENDAS (CODIGO, NR_NOTA, DATA, VALOR_TOTAL, CLIENTE) values (4, "
                 "'000104', '2023-02-28', 50, 7)",
                 "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE, PRECO_UNIT, "
                 "VALORSUBTOTAL) values (1, 1, 10, 2, 250, 500)",
                 "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE, PRECO_UNIT, "
                 "VALORSUBTOTAL) values (2, 1, 10, 1, 250, 250)",
                 "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE, PRECO_UNIT, "
                 "VALORSUBTOTAL) values (3, 1, 11, 3, 83.33, 250)",
                 "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE, PRECO_UNIT, "
                 "VALORSUBTOTAL) values (4, 2, 11, 5, 120, 600)",
                 "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE, PRECO_UNIT, "
                 "VALORSUBTOTAL) values (5, 3, 12, 50, 0.5, 25)",
             }) {
            banco().ExecuteDirect(QString::fromUtf8(sql));
        }
    }

    Connection& banco() { return *DM->SQLConnection1; }
    // Moves a data-module dataset to the row of this code, as the grid does.
    static void escolher(const char* chain, qint64 codigo) {
        ClientDataset& rows = *DM->dataset(QString::fromLatin1(chain));
        if (!rows.Active()) {
            rows.Open();
        }
        ASSERT_TRUE(rows.Locate(QStringLiteral("CODIGO"), codigo));
    }

    testdb::TestDataModule data_;
};

// Every text of every page, in print order.
inline QStringList textsOf(const PreparedReport& pages) {
    QStringList texts;
    for (int number = 1; number <= pages.PageCount(); ++number) {
        for (const PageItem& item : pages.page(number).texts()) {
            texts << item.text;
        }
    }
    return texts;
}

// The texts printed by the elements of this name (a field's texts, one per row).
inline QStringList textsNamed(const PreparedReport& pages, const QString& name) {
    QStringList texts;
    for (int number = 1; number <= pages.PageCount(); ++number) {
        for (const PageItem& item : pages.page(number).texts()) {
            if (item.name == name) {
                texts << item.text;
            }
        }
    }
    return texts;
}

// The text printed right after the caption (a summary line's value).
inline QString valueAfter(const PreparedReport& pages, const QString& caption) {
    const QStringList texts = textsOf(pages);
    const qsizetype at = texts.indexOf(caption);
    return at < 0 || at + 1 >= texts.size() ? QStringLiteral("<sem '%1'>").arg(caption)
                                            : texts.at(at + 1);
}

// The colours of the detail bands, in print order.
inline std::vector<QColor> detailColours(const PreparedReport& pages) {
    std::vector<QColor> colours;
    for (int number = 1; number <= pages.PageCount(); ++number) {
        for (const PageItem& band : pages.page(number).itemsOfKind(PageItem::Kind::Band)) {
            if (band.name == QStringLiteral("QRBandDetalhe")) {
                colours.push_back(band.color);
            }
        }
    }
    return colours;
}
