// What the production-window tests share: a data module over fresh copies of
// the template databases, a signed-in user with the delete right, the windows
// of the main window registered, raw materials, compositions and movement
// rows written as other routines write them, and reads of the database.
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
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/ui/Form.h"
#include "production/MenuRegistrations.h"
#include "registrations/MenuRegistrations.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Typing.h"

class ProductionFixture : public ::testing::Test {
  protected:
    ProductionFixture() {
        resetModeVariables();
        registerRegistrationWindows();
        registerProductionWindows();
        usuario("CHEFE", "SIM");
        LoginUsuario = "CHEFE";
    }
    ~ProductionFixture() override {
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

    void materia(qint64 codigo, const QString& nome, double estoque = 0, double preco = 0,
                 const QString& interno = {}, const QString& referencia = {},
                 const QString& barras = {}) {
        executar(
            "insert into TMATERIA_PRIMA (CODIGO, NOME, ESTOQUE_ATUAL, PRECO_COMPRA,"
            " CODIGO_INTERNO, REFERENCIA, CODIGOBARRAS) values (:p0, :p1, :p2, :p3, :p4, :p5, :p6)",
            {codigo, nome, estoque, preco, interno.isEmpty() ? QVariant() : interno,
             referencia.isEmpty() ? QVariant() : referencia,
             barras.isEmpty() ? QVariant() : barras});
    }

    // A stored raw-material movement, as any routine writes it (`compra`: a purchase's).
    void movimento(qint64 codigo, const QString& tipo, qint64 materia, double quantidade,
                   const QDate& data, const QVariant& compra = {}) {
        executar(
            "insert into TMOV_MATERIA (CODIGO, TIPO, MATERIA, QUANTIDADE, DATA, COMPRA_MATERIA)"
            " values (:p0, :p1, :p2, :p3, :p4, :p5)",
            {codigo, tipo, materia, quantidade, data, compra});
    }

    double estoque(qint64 materia) {
        return real(QStringLiteral("select ESTOQUE_ATUAL from TMATERIA_PRIMA where CODIGO = %1")
                        .arg(materia));
    }

    // Loads the data module's rows as the loading window does.
    void carregar() {
        for (ClientDataset* dataset : {DM->TBMOV_MATERIA, DM->TBMATERIAPRIMA, DM->TBFORNECEDOR,
                                       DM->TBSETOR, DM->TBITEM_MAT_PROD, DM->TBPRODUTOS}) {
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
