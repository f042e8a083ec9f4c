// What the cost-window tests share: a data module over fresh copies of the
// template databases, a signed-in user with the delete right, the windows of
// the main window registered, charges, fixed costs, employees and equipment
// written as other desktops write them, and reads of the database.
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

class CostFixture : public ::testing::Test {
  protected:
    CostFixture() {
        resetModeVariables();
        registerRegistrationWindows();
        registerFinanceWindows();
        usuario("CHEFE", "SIM");
        usuario("CAIXA", "NAO");
        LoginUsuario = "CHEFE";
    }
    ~CostFixture() override {
        for (QPointer<Form>& window : windows_) delete window.data();
        LoginUsuario.clear();
        resetModeVariables();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    qint64 inteiro(const QString& sql) { return Query::scalarInt(banco(), sql); }
    double real(const QString& sql) { return Query::scalarFloat(banco(), sql); }
    std::string linhas(const QString& sql) { return testdb::lines(testdb::rows(banco(), sql)); }

    void executar(const QString& sql, const QVariantList& valores = {}) {
        Query query(banco());
        query.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            query.ParamByName(QStringLiteral("p%1").arg(i)).setValue(valores[i]);
        query.ExecSQL();
    }

    // A user and the delete right given (EXCLUIR_CADASTROS).
    void usuario(const QString& login, const QString& excluir) {
        executar(
            "insert into TUSUARIO (LOGIN, SENHA, TIPO, EXCLUIR_CADASTROS)"
            " values (:p0, 'X', 'ADMINISTRADOR', :p1)",
            {login, excluir});
    }
    void encargo(qint64 codigo, const QString& descricao, double efetivo) {
        executar("insert into TENCARGO (CODIGO, DESCRICAO, EFETIVO) values (:p0, :p1, :p2)",
                 {codigo, descricao, efetivo});
    }
    void custoFixo(qint64 codigo, const QString& descricao, double valor) {
        executar("insert into TCUSTOFIXO (CODIGO, DESCRICAO, VALOR) values (:p0, :p1, :p2)",
                 {codigo, descricao, valor});
    }
    void funcionario(qint64 codigo, const QString& nome) {
        executar("insert into TVENDEDOR (CODIGO, NOME) values (:p0, :p1)", {codigo, nome});
    }
    // A stored row of the sheet (charges and total as typed, not worked out).
    void pessoal(qint64 codigo, const QString& nome, double previsao, double encargos = 0,
                 double vale = 0, double cesta = 0) {
        executar(
            "insert into TPLANILHA_PESSOAL (CODIGO, NOME, DESCRICAO, PREVISAO, ENCARGOS,"
            " VALE_TRANSPORTE, CESTA_BASICA) values (:p0, :p1, :p1, :p2, :p3, :p4, :p5)",
            {codigo, nome, previsao, encargos, vale, cesta});
    }
    void equipamento(qint64 codigo, const QString& descricao, double custo) {
        executar("insert into TIMOBILIZADO (CODIGO, DESCRICAO, CUSTO_EQUIP) values (:p0, :p1, :p2)",
                 {codigo, descricao, custo});
    }

    // The fixed costs as "DESCRICAO|VALOR|PORCENTAGEM" lines in code order.
    std::string custosFixos() {
        return linhas("select DESCRICAO, VALOR, PORCENTAGEM from TCUSTOFIXO order by CODIGO");
    }

    // Loads the data module's rows as the loading window does.
    void carregar() {
        for (ClientDataset* dataset : {DM->TBENCARGOS, DM->TBCUSTOFIXO, DM->TBPESSOAL,
                                       DM->TBVENDEDOR, DM->TBIMOBILIZADO, DM->TBADM_IMOB}) {
            dataset->Close();
            dataset->Open();
        }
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
