// PMerivox: the management system.
#include <QApplication>
#include <QMainWindow>

// Shows one empty main window titled with the application name and returns the event loop's exit
// code.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vertexa"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vertexa"));
    window.show();
    return QApplication::exec();
}
