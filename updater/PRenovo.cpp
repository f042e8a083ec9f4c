// PRenovo: the update program of PMerivox. Its one window is the main window; the program
// ends when the window closes.
#include "platform/ui/Handlers.h"
#include "updater/UAtualizador.h"

#include "platform/ui/Translations.h"

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    // No display name: the desktop would append it to the window's own title.
    QApplication::setApplicationName(QStringLiteral("Atualizador"));
    useBrazilianPortuguese(app);
    TFAtualizador& janela = createForm(FAtualizador, nullptr);
    janela.show();
    const int result = QApplication::exec();
    delete FAtualizador.data();
    return result;
}
