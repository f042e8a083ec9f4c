// PRenovo: the update program of PMerivox.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vertexa"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Atualização do Vertexa"));
    window.show();
    return QApplication::exec();
}
