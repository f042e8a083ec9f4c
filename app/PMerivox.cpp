// PMerivox: the management system. The login window is the main window; its
// creation starts the system (configuration, data module, login offer).
#include "app/BusinessWindows.h"
#include "app/ProgramClose.h"
#include "app/ULogin.h"
#include "core/Globals.h"
#include "core/UDM.h"
#include "platform/sys/TerminationSignals.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Translations.h"

int main(int argc, char* argv[]) {
    // Before any thread exists (the database engine's included).
    blockTerminationSignals();
    Application app(argc, argv);
    // The application's name titles the message boxes. No display name: the
    // desktop would append it to every window title, which are the windows' own.
    QApplication::setApplicationName(QStringLiteral("Vertexa"));
    useBrazilianPortuguese(app);
    // The program ends when the login or the main window is closed, not when
    // the last visible window goes (the login window hides after a login).
    QApplication::setQuitOnLastWindowClosed(false);

    // The main window opens the windows of every folder through its dispatch table.
    registerBusinessWindows();

    // A desktop logging out (SIGTERM) or Ctrl+C (SIGINT) closes as Sair does.
    closeProgramOnTerminationSignals();

    FLogin = new TFLogin;
    FLogin->show();
    const int result = QApplication::exec();
    delete FLogin.data();

    DiretorioSistema.clear();
    LoginUsuario.clear();
    return result;
}
