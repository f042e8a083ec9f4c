// A small production database for the production reports' and charts'
// tests, filled directly: two employees, three products, two raw materials
// and four orders.
//
// Orders: 1 on 10/02/2024 (employee 3; materials 400,00, products 1.000,00,
// profit 600,00): 2 MESAs FABRICADO for 1.000,00 and 4 CADEIRAs ENCOMENDADO
// for 480,00; 2 on 05/03/2024 (employee 4, all totals zero): 1 MESA
// ENCOMENDADO for 500,00, 3 MESAs FABRICADO for 1.500,00 and 0 CADEIRAs
// CANCELADO; 3 on 01/05/2023 but started 01/02/2024 (employee 3; 100,00,
// 300,00, 200,00): 10 CADEIRAs EM FABRICAÇÃO for 1.200,00; 4 on 01/04/2024
// (employee 3) with no items. Materials: order 1 takes 3 CHAPAs FABRICADO
// for 150,00 and 100 PARAFUSOs ENCOMENDADO for 25,00; order 2 takes 2 CHAPAs
// ENCOMENDADO for 100,00.
#pragma once

#include "tests/production/ProductionFixture.h"
#include "tests/sales/SalesReportFixture.h"

class ProductionReportFixture : public ProductionFixture {
  protected:
    ProductionReportFixture() {
        executar(
            "update TEMPRESA set RAZAO_SOCIAL = 'INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA',"
            " ENDERECO = 'AV. PRESIDENTE JUSCELINO KUBITSCHEK, 1234 - SALA 56',"
            " CIDADE = 'SÃO JOSÉ DOS CAMPOS', UF = 'SP', CNPJ = '12.345.678/0001-90'");
        executar(
            "insert into TVENDEDOR (CODIGO, NOME) values (3, 'CARLOS EDUARDO PEREIRA DA SILVA')");
        executar("insert into TVENDEDOR (CODIGO, NOME) values (4, 'ANA PAULA RODRIGUES')");
        produto(10, "MESA DE JANTAR EM MADEIRA MACIÇA");
        produto(11, "CADEIRA ESTOFADA");
        produto(12, "ARMÁRIO DE COZINHA");
        materia(1, QStringLiteral("CHAPA DE MDF 15 MM"));
        materia(2, QStringLiteral("PARAFUSO SEXTAVADO"));
        ordem(1, QDate(2024, 2, 10), 3, 400, 1000, 600);
        ordem(2, QDate(2024, 3, 5), 4, 0, 0, 0);
        ordem(3, QDate(2023, 5, 1), 3, 100, 300, 200, QDate(2024, 2, 1));
        ordem(4, QDate(2024, 4, 1), 3, 0, 0, 0);
        item(1, 1, 10, 2, 1000, "FABRICADO");
        item(2, 1, 11, 4, 480, "ENCOMENDADO");
        item(3, 2, 10, 1, 500, "ENCOMENDADO");
        item(4, 2, 10, 3, 1500, "FABRICADO");
        item(5, 2, 11, 0, 0, "CANCELADO");
        item(6, 3, 11, 10, 1200, "EM FABRICAÇÃO");
        itemMateria(1, 1, 1, 3, 150, "FABRICADO");
        itemMateria(2, 1, 2, 100, 25, "ENCOMENDADO");
        itemMateria(3, 2, 1, 2, 100, "ENCOMENDADO");
    }

    void produto(qint64 codigo, const char* descricao) {
        executar("insert into TPRODUTO (CODIGO, DESCRICAO) values (:p0, :p1)",
                 {codigo, QString::fromUtf8(descricao)});
    }

    void ordem(qint64 codigo, const QDate& data, qint64 funcionario, double custo, double valor,
               double lucro, const QDate& inicio = {}) {
        executar(
            "insert into TORDEM_PRODUCAO (CODIGO, DESCRICAO, DATA, FUNCIONARIO, NOME_FUNCIONARIO,"
            " CUSTO_MATERIAS, VALOR_PRODUTOS, POSSIVEL_LUCRO, DATA_INICIO)"
            " values (:p0, :p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8)",
            {codigo, QStringLiteral("ORDEM %1 - LINHA DE MÓVEIS DE SALA DE JANTAR").arg(codigo),
             data, funcionario,
             funcionario == 3 ? QStringLiteral("CARLOS EDUARDO PEREIRA DA SILVA")
                              : QStringLiteral("ANA PAULA RODRIGUES"),
             custo, valor, lucro, inicio.isValid() ? QVariant(inicio) : QVariant()});
    }

    void item(qint64 codigo, qint64 ordem, qint64 produto, double quantidade, double subtotal,
              const char* status) {
        executar(
            "insert into TITEM_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, PRODUTO, QUANTIDADE,"
            " SUBTOTAL, STATUS) values (:p0, :p1, :p2, :p3, :p4, :p5)",
            {codigo, ordem, produto, quantidade, subtotal, QString::fromUtf8(status)});
    }

    void itemMateria(qint64 codigo, qint64 ordem, qint64 materia, double quantidade,
                     double subtotal, const char* status) {
        executar(
            "insert into TITEM_MAT_ORDEM_PRODUCAO (CODIGO, ORDEM_PRODUCAO, MATERIA_PRIMA,"
            " QUANTIDADE, SUBTOTAL, STATUS) values (:p0, :p1, :p2, :p3, :p4, :p5)",
            {codigo, ordem, materia, quantidade, subtotal, QString::fromUtf8(status)});
    }
};
