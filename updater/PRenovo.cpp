// PRenovo: the update program of PMerivox. Its one window is the main window; the program
// ends when the window closes.
#include "platform/ui/Handlers.h"
#include "updater/UAtualizador.h"

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Atualizador"));
    QApplication::setApplicationDisplayName(QStringLiteral("Atualizador"));
    TFAtualizador& janela = createForm(FAtualizador, nullptr);
    janela.show();
    const int result = QApplication::exec();
    delete FAtualizador.data();
    return result;
}
