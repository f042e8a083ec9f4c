// What the cash-book window tests share: a data module over fresh copies of
// the template databases (the installation's accounts: 1 "VENDA" and 2 "CONTA
// A RECEBER" are revenues, 3 "COMPRA" and 4 "CONTA A PAGAR" expenses), a
// signed-in administrator, the windows of the main window registered, day
// rows and movements written as the posting writes them, and reads of the
// database.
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
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Typing.h"

namespace caixa {

constexpr qint64 kVenda = 1;
constexpr qint64 kContaAReceber = 2;
constexpr qint64 kCompra = 3;
constexpr qint64 kContaAPagar = 4;

class CaixaFixture : public ::testing::Test {
  protected:
    CaixaFixture() {
        resetModeVariables();
        registerRegistrationWindows();
        registerFinanceWindows();
        usuario("CHEFE", "ADMINISTRADOR");
        LoginUsuario = "CHEFE";
    }
    ~CaixaFixture() override {
        for (QPointer<Form>& window : windows_) delete window.data();
        LoginUsuario.clear();
        resetModeVariables();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    qint64 inteiro(const QString& sql) { return Query::scalarInt(banco(), sql); }
    std::string linhas(const QString& sql) { return testdb::lines(testdb::rows(banco(), sql)); }

    void executar(const QString& sql, const QVariantList& valores = {}) {
        Query query(banco());
        query.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            query.ParamByName(QStringLiteral("p%1").arg(i)).setValue(valores[i]);
        query.ExecSQL();
    }

    void usuario(const QString& login, const QString& tipo) {
        executar("insert into TUSUARIO (LOGIN, SENHA, TIPO) values (:p0, 'X', :p1)", {login, tipo});
    }

    // A day row with its sums as the posting leaves them.
    void dia(qint64 codigo, const QDate& data, double entradas, double saidas) {
        executar(
            "insert into TCAIXA_DIARIO (CODIGO, DATA, VALOR_ENTRADAS, VALOR_SAIDAS,"
            " SALDO_ANTERIOR, SALDO_DIA) values (:p0, :p1, :p2, :p3, 0, :p4)",
            {codigo, data, entradas, saidas, entradas - saidas});
    }
    void movimento(qint64 codigo, qint64 dia, const QDate& data, qint64 conta, double valor,
                   const QString& documento = {}, const QString& descricao = {}) {
        executar(
            "insert into TMOV_CAIXA (CODIGO, DATA, VALOR, CONTA, CAIXA_DIARIO, DOCUMENTO,"
            " DESCRICAO) values (:p0, :p1, :p2, :p3, :p4, :p5, :p6)",
            {codigo, data, valor, conta, dia, documento, descricao});
    }

    std::string dias() {
        return linhas(
            "select DATA, VALOR_ENTRADAS, VALOR_SAIDAS, SALDO_DIA from TCAIXA_DIARIO order by "
            "DATA");
    }

    // Loads the data module's rows as the loading window does.
    void carregar() {
        for (ClientDataset* dataset :
             {DM->TBMOV_CAIXA, DM->TBCAIXADIARIO, DM->TBCONTA, DM->TBEMPRESA}) {
            dataset->Close();
            dataset->Open();
        }
    }

    // Creates the window into its form variable and shows it (FormShow runs).
    template <class T>
    T& open(QPointer<T>& variable) {
        return mostrar(createForm(variable, nullptr));
    }
    // Shows a window already created (its opener wrote its boxes first).
    template <class T>
    T& mostrar(T& window) {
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

}  // namespace caixa
