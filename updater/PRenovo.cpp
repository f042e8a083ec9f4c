// PRenovo: the update program of PMerivox.
#include <QApplication>
#include <QWidget>

#include "platform/ui/Translations.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vertexa"));
    useBrazilianPortuguese(app);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Atualização do Vertexa"));
    window.show();
    return QApplication::exec();
}
