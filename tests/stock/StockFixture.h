// What the stock-window tests share: a data module over fresh copies of the
// template databases, a signed-in administrator, the windows of the main
// window registered, rows written as other routines write them, and reads of
// the database.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "platform/data/Query.h"
#include "platform/ui/Form.h"
#include "registrations/MenuRegistrations.h"
#include "stock/MenuRegistrations.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Typing.h"

// Each test gets a fresh fixture. The constructor signs in CHEFE with the delete right, the
// helpers write rows straight through the connection, and the destructor deletes every window that
// open made before the login and the mode variables are cleared.
class StockFixture : public ::testing::Test {
  protected:
    // module_ is constructed before this body runs, so the database work in signIn comes after it.
    StockFixture() {
        resetModeVariables();
        registerRegistrationWindows();
        registerStockWindows();
        signIn("CHEFE", "SIM");
    }
    ~StockFixture() override {
        // QPointer reads null for a window already destroyed, and deleting null does nothing, so a
        // window destroyed during the test is not deleted twice. This body runs before the members
        // are destroyed, so the windows go while module_ still exists.
        for (QPointer<Form>& window : windows_) delete window.data();
        LoginUsuario.clear();
        resetModeVariables();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    // inteiro and real read the first value of a query; linhas turns every row into '|'-joined
    // lines for text comparison.
    qint64 inteiro(const QString& sql) { return Query::scalarInt(banco(), sql); }
    double real(const QString& sql) { return Query::scalarFloat(banco(), sql); }
    std::string linhas(const QString& sql) { return testdb::lines(testdb::rows(banco(), sql)); }

    // A user with the delete right given (EXCLUIR_CADASTROS), signed in.
    void signIn(const QString& login, const QString& excluir) {
        Query insert(banco());
        insert.setSQL(
            "insert into TUSUARIO (LOGIN, SENHA, TIPO, EXCLUIR_CADASTROS)"
            " values (:l, 'X', 'ADMINISTRADOR', :e)");
        insert.ParamByName("l").setAsString(login);
        insert.ParamByName("e").setAsString(excluir);
        insert.ExecSQL();
        LoginUsuario = login;
    }

    // Every numeric column defaults to 0, so produto(7, "X") stores a product with no stock and no
    // prices.
    void produto(qint64 codigo, const QString& descricao, double estoque = 0, double minimo = 0,
                 double maximo = 0, double compra = 0, double venda = 0) {
        Query insert(banco());
        insert.setSQL(
            "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL, ESTOQUE_MINIMO,"
            " ESTOQUE_MAXIMO, PRECO_COMPRA, PRECO_VENDA) values (:c, :d, :e, :mi, :ma, :pc, :pv)");
        insert.ParamByName("c").setAsInteger(codigo);
        insert.ParamByName("d").setAsString(descricao);
        insert.ParamByName("e").setAsFloat(estoque);
        insert.ParamByName("mi").setAsFloat(minimo);
        insert.ParamByName("ma").setAsFloat(maximo);
        insert.ParamByName("pc").setAsFloat(compra);
        insert.ParamByName("pv").setAsFloat(venda);
        insert.ExecSQL();
    }

    // A stored movement row, as any routine writes it (`extra`: more columns
    // and values, "VENDA = 3" style pairs).
    void movimento(qint64 codigo, const QString& tipo, qint64 produto, double quantidade,
                   const QDate& data = QDate(2024, 3, 5),
                   const std::vector<std::pair<QString, QVariant>>& extra = {}) {
        // The fixed columns and markers come first. Each extra pair then appends its column and a
        // marker of its lowercased name (NOTA_COMPRA gets :nota_compra), so both lists keep the
        // same length and order.
        QStringList columns{"CODIGO", "TIPO", "PRODUTO", "QUANTIDADE", "DATA"};
        QStringList markers{":codigo", ":tipo", ":produto", ":quantidade", ":data"};
        for (const auto& [column, value] : extra) {
            columns << column;
            markers << ":" + column.toLower();
        }
        Query insert(banco());
        insert.setSQL(QStringLiteral("insert into TMOVIMENTACAO (%1) values (%2)")
                          .arg(columns.join(", "), markers.join(", ")));
        insert.ParamByName("codigo").setAsInteger(codigo);
        insert.ParamByName("tipo").setAsString(tipo);
        insert.ParamByName("produto").setAsInteger(produto);
        insert.ParamByName("quantidade").setAsFloat(quantidade);
        insert.ParamByName("data").setAsDate(data);
        // Extras are bound under the same lowercased names, each with the QVariant it came with.
        for (const auto& [column, value] : extra)
            insert.ParamByName(column.toLower()).setValue(value);
        insert.ExecSQL();
    }

    double estoque(qint64 produto) {
        return real(
            QStringLiteral("select ESTOQUEATUAL from TPRODUTO where CODIGO = %1").arg(produto));
    }

    // Loads the data module's rows as the loading window does.
    void carregar() {
        // Close comes before Open so that a dataset already open is opened again over the rows
        // written since.
        for (ClientDataset* dataset :
             {DM->TBMOVIMENTACAO, DM->TBPRODUTOS, DM->TBFORNECEDOR, DM->TBCLIENTE, DM->TBCENTRO}) {
            dataset->Close();
            dataset->Open();
        }
    }

    // Creates the window into its form variable and shows it (FormShow runs).
    template <class T>
    T& open(QPointer<T>& variable) {
        // The window is recorded in windows_ so the destructor deletes it. A window that never
        // gets exposed adds a failure but does not stop the test.
        T& window = createForm(variable, nullptr);
        windows_.emplace_back(&window);
        window.show();
        activate(&window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }

    testdb::TestDataModule module_;

  private:
    std::vector<QPointer<Form>> windows_;
};
