// What the registration-window tests share: a data module over fresh copies
// of the template databases, a signed-in user with the rights given, the
// windows opened as the main window opens them, and reads of the database.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "platform/data/Query.h"
#include "platform/ui/Form.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/TestDatabase.h"

// Types a text into a box key by key, accented letters included.
inline void typeText(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

class RegistrationFixture : public ::testing::Test {
  protected:
    RegistrationFixture() {
        resetModeVariables();
        signIn("CHEFE", "ADMINISTRADOR", "SIM");
    }
    ~RegistrationFixture() override {
        for (QPointer<Form>& window : windows_) delete window.data();
        LoginUsuario.clear();
        resetModeVariables();
    }

    Connection& banco() { return *DM->SQLConnection1; }
    void executar(const QString& sql) { banco().ExecuteDirect(sql); }
    qint64 inteiro(const QString& sql) { return Query::scalarInt(banco(), sql); }
    QString texto(const QString& sql) { return scalarText(banco(), sql); }

    // A user row with the delete right and type given; signs it in.
    void addUser(const QString& login, const QString& tipo, const QString& excluir) {
        Query insert(banco());
        insert.setSQL(
            "insert into TUSUARIO (LOGIN, SENHA, TIPO, EXCLUIR_CADASTROS) values (:l, 'X', :t, "
            ":e)");
        insert.ParamByName("l").setAsString(login);
        insert.ParamByName("t").setAsString(tipo);
        insert.ParamByName("e").setAsString(excluir);
        insert.ExecSQL();
    }
    void signIn(const QString& login, const QString& tipo, const QString& excluir) {
        addUser(login, tipo, excluir);
        LoginUsuario = login;
    }

    // Creates the window into its form variable and shows it (FormShow runs).
    template <class T>
    T& open(QPointer<T>& variable, int page = 0) {
        T& window = createForm(variable, nullptr);
        windows_.emplace_back(&window);
        if (page != 0)
            window.PageControl1->setCurrentIndex(page);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }

    testdb::TestDataModule module_;

  private:
    std::vector<QPointer<Form>> windows_;
};
