// A small receivables and payables database for the title windows' and
// reports' tests, filled directly: two clients and two suppliers with long
// names, a stored sale (7, note "004512") and purchase (9, note "000778"),
// and the installation's cash accounts ("CONTA A RECEBER", "CONTA A PAGAR").
// The signed-in user ADMIN may delete.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>

#include "core/Globals.h"
#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "tests/support/SchemaDatabase.h"

// Failures print the texts themselves.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class TitleFixture : public ::testing::Test {
  protected:
    // Runs the setup SQL directly through the connection, then signs in ADMIN once the rows exist.
    TitleFixture() {
        // The literals are UTF-8 and are converted before execution; the TUSUARIO update has no
        // where clause, so every user row gets the delete right.
        for (const char* sql : {
                 "update TEMPRESA set RAZAO_SOCIAL = 'INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA "
                 "LTDA', ENDERECO = 'AV. PRESIDENTE JUSCELINO KUBITSCHEK, 1234 - SALA 56', CIDADE "
                 "= 'SÃO JOSÉ DOS CAMPOS', UF = 'SP', CNPJ = '12.345.678/0001-90'",
                 "insert into TCLIENTE (CODIGO, NOME) values (7, 'MARIA APARECIDA DOS SANTOS "
                 "OLIVEIRA')",
                 "insert into TCLIENTE (CODIGO, NOME) values (8, 'JOÃO BATISTA FERREIRA')",
                 "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (20, 'MADEIREIRA SUL "
                 "BRASILEIRA LTDA')",
                 "insert into TFORNECEDOR (CODIGO, DESCRICAO) values (21, 'METALÚRGICA SÃO "
                 "JOSÉ')",
                 "insert into TVENDAS (CODIGO, NR_NOTA, CLIENTE) values (7, '004512', 7)",
                 "insert into TCOMPRAS (CODIGO, NR_NOTA, FORNECEDOR) values (9, '000778', 20)",
                 "update TUSUARIO set EXCLUIR_CADASTROS = 'SIM'",
             }) {
            banco().ExecuteDirect(QString::fromUtf8(sql));
        }
        LoginUsuario = QStringLiteral("ADMIN");
    }

    // Every insert, update and query of the fixture goes through the data module's connection.
    Connection& banco() { return *DM->SQLConnection1; }

    // One title: `party` and `document` 0 store null.
    void titulo(const QString& tabela, qint64 codigo, double valor, qint64 parte, qint64 documento,
                const char* vencimento, const char* estado, const char* descricao,
                const char* pagamento = nullptr) {
        // Only "TCONTREC" selects the columns CLIENTE and VENDA; any other table name gets
        // FORNECEDOR and COMPRA.
        const bool receber = tabela == QLatin1String("TCONTREC");
        Query insert(banco());
        // The three arg values fill %1, %2 and %3 in one call, e.g. "insert into TCONTPAG (...,
        // FORNECEDOR, COMPRA, ...)".
        insert.setSQL(
            QStringLiteral("insert into %1 (CODIGO, VALOR, %2, %3, DATA_VENCIMENTO, "
                           "ESTADO, DESCRICAO, DATA_PAGAMENTO) values (:c, :v, :p, :d, "
                           ":venc, :e, :desc, :pag)")
                .arg(tabela, receber ? "CLIENTE" : "FORNECEDOR", receber ? "VENDA" : "COMPRA"));
        insert.ParamByName("c").setAsInteger(codigo);
        insert.ParamByName("v").setAsFloat(valor);
        // Zero for the party or the document clears the parameter, storing null instead of a code
        // 0.
        parte ? insert.ParamByName("p").setAsInteger(parte) : insert.ParamByName("p").Clear();
        documento ? insert.ParamByName("d").setAsInteger(documento)
                  : insert.ParamByName("d").Clear();
        // Dates come as "dd/MM/yyyy"; a text in another form gives an invalid QDate.
        insert.ParamByName("venc").setAsDate(QDate::fromString(vencimento, "dd/MM/yyyy"));
        insert.ParamByName("e").setAsString(QString::fromUtf8(estado));
        insert.ParamByName("desc").setAsString(QString::fromUtf8(descricao));
        // A null pagamento clears the parameter, leaving DATA_PAGAMENTO null.
        pagamento ? insert.ParamByName("pag").setAsDate(QDate::fromString(pagamento, "dd/MM/yyyy"))
                  : insert.ParamByName("pag").Clear();
        insert.ExecSQL();
    }

    // The rows of a query as "a|b|c" lines (null printed "null").
    QStringList rows(const QString& sql) {
        Query query(banco());
        query.setSQL(sql);
        query.Open();
        QStringList result;
        // Walks until Eof, so an empty result gives an empty list.
        for (; !query.Eof(); query.Next()) {
            QStringList values;
            for (int i = 0; i < query.FieldCount(); ++i) {
                Field& field = query.Fields(i);
                // Null fields print "null", so they differ from empty strings; e.g. a row 1, null,
                // 'A' becomes "1|null|A".
                values << (field.IsNull() ? QStringLiteral("null") : field.AsString());
            }
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }

    // As a member it is built before the constructor body runs and lasts the whole test, so it
    // spans all the SQL issued above and by the tests.
    testdb::TestDataModule data_;
};
