// What the login, password-change, loading and start-up tests share: an
// installation folder with the databases copied from the templates, direct
// access to those databases, and a main window that counts its creations.
#pragma once

#include <QApplication>
#include <QAtomicInt>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QString>
#include <QThread>
#include <QUuid>
#include <memory>

#include "app/UCarregandoSistema.h"
#include "app/ULogin.h"
#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestDatabase.h"

namespace logintest {

// Runs the event loop until `pronto` holds or `ms` milliseconds have passed.
template <typename Predicado>
bool esperarAte(Predicado pronto, int ms) {
    QElapsedTimer relogio;
    relogio.start();
    while (!pronto()) {
        if (relogio.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}
inline void esperar(int ms) {
    esperarAte([] { return false; }, ms);
}

// A key pressed and released on a control, as the keyboard sends it.
inline void teclar(QWidget* controle, int tecla, const QString& texto = QString()) {
    QKeyEvent pressionada(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(controle, &pressionada);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(controle, &solta);
}
// Types a text letter by letter.
inline void digitar(QWidget* controle, const QString& texto) {
    for (QChar letra : texto) teclar(controle, letra.toUpper().unicode(), QString(letra));
}
// Shows a window and waits until it is the active one.
inline bool mostrarAtiva(QWidget* janela) {
    janela->show();
    janela->activateWindow();
    return esperarAte([janela] { return QApplication::activeWindow() == janela; }, 5000);
}

// An installation folder holding MERIVOX.GDB, CONFIG.GDB and the
// configuration line that names MERIVOX.GDB.
class Instalacao {
  public:
    Instalacao() {
        testdb::copyMainDatabase(mainPath());
        testdb::copyConfigDatabase(configPath());
        install.writeText(QStringLiteral("ConfiguracoesMERIVOX.txt"), mainPath());
    }

    QString mainPath() const { return install.filePath(QStringLiteral("MERIVOX.GDB")); }
    QString configPath() const { return install.filePath(QStringLiteral("CONFIG.GDB")); }

    // A connection of the test's own to the main database.
    Connection& banco() {
        if (!conexao_)
            conexao_ = testdb::openConnection(
                mainPath(), QStringLiteral("TESTE_") + QUuid::createUuid().toString(QUuid::Id128));
        return *conexao_;
    }
    void executar(const QString& sql) { banco().ExecuteDirect(sql); }
    // One column of one row, as text ("" when no row).
    QString valor(const QString& sql) { return scalarText(banco(), sql); }
    QString senhaArmazenada(const QString& login) {
        return valor(QStringLiteral("select SENHA from TUSUARIO where LOGIN = '%1'").arg(login));
    }

    TempInstall install;

  private:
    std::unique_ptr<Connection> conexao_;
};

// Replaces the program's main window by a plain window whose creations are
// counted, for as long as it lives.
class JanelaPrincipalContada {
  public:
    JanelaPrincipalContada() {
        setCriadorJanelaPrincipal([this](QWidget* owner) -> QDialog& {
            criacoes.ref();
            auto* janela = new Form(owner);
            janela->setObjectName(QStringLiteral("FMenu"));
            return *janela;
        });
    }
    ~JanelaPrincipalContada() { setCriadorJanelaPrincipal(nullptr); }

    QAtomicInt criacoes;
};

// The login window made as the program makes it, kept in FLogin.
inline std::unique_ptr<TFLogin> abrirLogin() {
    auto login = std::make_unique<TFLogin>();
    FLogin = login.get();
    return login;
}

// Expects the whole way in after a login: the loading window, shown until it
// hands over to the main window (`principal`: its class), which is shown and
// closed, ending the program.
inline void esperarEntrada(SeamScript& script,
                           const QString& principal = QStringLiteral("TFMenu")) {
    script.expectModal(QStringLiteral("TFCarregandoSistema"), [](QDialog& janela) {
        EXPECT_TRUE(esperarAte([&] { return !janela.isVisible(); }, 60000));
    });
    script.expectModal(principal).expectEndProgram();
}

}  // namespace logintest
