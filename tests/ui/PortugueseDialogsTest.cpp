// The dialogs the program opens (open, save, colour, font) speak Brazilian
// Portuguese once the program's start has set its language, whatever the
// desktop's own: no "Folder", no English month in a file's date. Each dialog is
// pictured in the temporary folder for a look.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include "platform/ui/Seams.h"
#include "tests/support/DialogPictures.h"

namespace {

using namespace dialogpictures;

// A December date, which a desktop in English writes "15 Dec 2025", and its sizes "4.00 KiB".
const QDateTime kDezembro(QDate(2025, 12, 15), QTime(10, 30));

// A folder as a person keeps it: a subfolder and spreadsheets of December.
class PastaDeRelatorios {
  public:
    PastaDeRelatorios() {
        QDir(folder_.path()).mkdir(QStringLiteral("Relatórios de Março"));
        for (const char* name : {"Relatório de Estoque.xlsx", "Movimentações 2025.xlsx"}) {
            QFile file(path(QString::fromUtf8(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
            file.flush();  // the time set below is the last change
            file.setFileTime(kDezembro, QFileDevice::FileModificationTime);
        }
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());  // where the open dialog starts
    }
    ~PastaDeRelatorios() { QDir::setCurrent(previous_); }
    QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    QString folder() const { return folder_.path(); }

  private:
    QTemporaryDir folder_;
    QString previous_;
};

// The file dialog standing in the folder (the dialog may open where it was
// last left) and listing its entries.
bool listsItsFiles(QDialog& dialog, const QString& folder) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog);
        files && files->directory().absolutePath() != QDir(folder).absolutePath())
        files->setDirectory(folder);
    for (const QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        if (view->isVisible() && view->model() && view->model()->rowCount(view->rootIndex()) >= 3)
            return true;
    }
    return false;
}

bool upAtOnce(QDialog&) {
    return true;
}

void picture(QDialog& dialog, const QString& name) {
    const QString file = QDir::tempPath() + QStringLiteral("/ui-dialogo-%1.png").arg(name);
    EXPECT_TRUE(dialog.grab().save(file)) << file.toStdString();
}

struct Dialogo {
    const char* nome;
    std::function<void()> abrir;
    std::function<bool(QDialog&)> pronto;
};

TEST(DialogosEmPortugues, AbrirSalvarCorEFonteSemNenhumaPalavraEmIngles) {
    BrazilianPortuguese idioma;
    PastaDeRelatorios pasta;
    const QString filtro = QStringLiteral("Planilhas (*.xlsx);;Todos (*)");
    const auto naPasta = [&](QDialog& dialog) { return listsItsFiles(dialog, pasta.folder()); };
    const Dialogo dialogos[] = {
        {"abrir", [&] { chooseOpenFile(nullptr, QStringLiteral("Abrir"), filtro); }, naPasta},
        {"salvar",
         [&] {
             chooseSaveFile(nullptr, QStringLiteral("Salvar Planilha"),
                            pasta.path(QStringLiteral("Relatório de Estoque.xlsx")), filtro);
         },
         naPasta},
        {"cor", [] { chooseColor(nullptr, QColor(255, 251, 240)); }, upAtOnce},
        {"fonte", [] { chooseFont(nullptr, QFont(QStringLiteral("Liberation Sans"), 10)); },
         upAtOnce},
    };
    for (const Dialogo& dialogo : dialogos) {
        SCOPED_TRACE(dialogo.nome);
        QStringList textos;
        const bool visto = lookAtModalDialog(dialogo.abrir, dialogo.pronto, [&](QDialog& dialog) {
            textos = shownTexts(dialog);
            picture(dialog, QString::fromLatin1(dialogo.nome));
        });
        ASSERT_TRUE(visto);
        EXPECT_EQ(englishWordsIn(textos), QStringList());
    }
}

// The file list's type and date columns: "Pasta" for the subfolder, the
// program's date for the files.
TEST(DialogosEmPortugues, ArquivosComTipoEDataEmPortugues) {
    BrazilianPortuguese idioma;
    PastaDeRelatorios pasta;
    QStringList textos;
    ASSERT_TRUE(lookAtModalDialog(
        [] { chooseOpenFile(nullptr, QStringLiteral("Abrir"), QStringLiteral("Todos (*)")); },
        [&](QDialog& dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog))
                files->setViewMode(QFileDialog::Detail);
            return listsItsFiles(dialog, pasta.folder());
        },
        [&](QDialog& dialog) {
            textos = shownTexts(dialog);
            picture(dialog, QStringLiteral("abrir-detalhes"));
        }));
    EXPECT_TRUE(textos.contains(QStringLiteral("Pasta"))) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("15/12/2025 10:30")))
        << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("4,00 KiB"))) << textos.join(" | ").toStdString();
}

}  // namespace
