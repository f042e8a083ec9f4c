// What the finance-window tests share: a data module over fresh copies of the
// template databases, a signed-in administrator with the delete right, the
// windows of the main window registered, banks, accounts, clients and
// suppliers written as other routines write them, the windows opened as the
// main window opens them, and reads of the database.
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
#include "finance/MenuRegistrations.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/ui/Form.h"
#include "registrations/MenuRegistrations.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Typing.h"

class FinanceFixture : public ::testing::Test {
  protected:
    FinanceFixture() {
        resetModeVariables();
        registerRegistrationWindows();
        registerFinanceWindows();
        usuario("CHEFE", "ADMINISTRADOR", "SIM");
        LoginUsuario = "CHEFE";
    }
    ~FinanceFixture() override {
        for (QPointer<Form>& window : windows_) delete window.data();
        LoginUsuario.clear();
        resetModeVariables();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    qint64 inteiro(const QString& sql) { return Query::scalarInt(banco(), sql); }
    double real(const QString& sql) { return Query::scalarFloat(banco(), sql); }

    void executar(const QString& sql, const QVariantList& valores = {}) {
        Query query(banco());
        query.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            query.ParamByName(QStringLiteral("p%1").arg(i)).setValue(valores[i]);
        query.ExecSQL();
    }

    void usuario(const QString& login, const QString& tipo, const QString& excluir) {
        executar(
            "insert into TUSUARIO (LOGIN, SENHA, TIPO, EXCLUIR_CADASTROS)"
            " values (:p0, 'X', :p1, :p2)",
            {login, tipo, excluir});
    }
    void bancoCadastrado(qint64 codigo, const QString& nome) {
        executar("insert into TBANCO (CODIGO, NOME) values (:p0, :p1)", {codigo, nome});
    }
    void conta(qint64 codigo, const QString& numero, double saldo,
               const QString& agencia = "0001") {
        executar(
            "insert into TCONTA_BANCARIA (CODIGO, AGENCIA, NUMERO_CONTA, SALDO)"
            " values (:p0, :p1, :p2, :p3)",
            {codigo, agencia, numero, saldo});
    }
    void cliente(qint64 codigo, const QString& nome) {
        executar("insert into TCLIENTE (CODIGO, NOME) values (:p0, :p1)", {codigo, nome});
    }
    void fornecedor(qint64 codigo, const QString& descricao) {
        executar("insert into TFORNECEDOR (CODIGO, DESCRICAO) values (:p0, :p1)",
                 {codigo, descricao});
    }
    // A stored movement, as another desktop or routine leaves it (balance untouched).
    void movimento(qint64 codigo, const QString& natureza, qint64 conta, double valor,
                   const QDate& data) {
        executar(
            "insert into TMOVIMENTACAO_BANCARIA (CODIGO, NATUREZA, CONTA_BANCARIA, VALOR, DATA)"
            " values (:p0, :p1, :p2, :p3, :p4)",
            {codigo, natureza, conta, valor, data});
    }
    void cheque(qint64 codigo, const QString& natureza, qint64 banco, double valor,
                const QDate& data, const QString& numero, const QVariant& cliente = {},
                const QVariant& fornecedor = {}) {
        executar(
            "insert into TCHEQUE (CODIGO, NATUREZA, BANCO, VALOR, DATA, NUMERO_CHEQUE, CLIENTE,"
            " FORNECEDOR) values (:p0, :p1, :p2, :p3, :p4, :p5, :p6, :p7)",
            {codigo, natureza, banco, valor, data, numero, cliente, fornecedor});
    }
    double saldo(qint64 conta) {
        return real(
            QStringLiteral("select SALDO from TCONTA_BANCARIA where CODIGO = %1").arg(conta));
    }

    // Loads the data module's rows as the loading window does.
    void carregar() {
        for (ClientDataset* dataset : {DM->TBMOVBANC, DM->TBCHEQUE, DM->TBCONTBANC, DM->TBBANCO,
                                       DM->TBCLIENTE, DM->TBFORNECEDOR}) {
            dataset->Close();
            dataset->Open();
        }
    }

    // What the main window does before it shows a window serving one nature.
    static void filtrar(ClientDataset& rows, const QString& natureza) {
        rows.setFiltered(false);
        rows.setFilter(QStringLiteral("NATUREZA = ") + ClientDataset::quoted(natureza));
        rows.setFiltered(true);
    }

    // Creates the window into its form variable and shows it (FormShow runs).
    template <class T>
    T& open(QPointer<T>& variable) {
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
