/*
 * Puts Qt's texts in Brazilian Portuguese through two translators owned by the application. One is
 * a Qt catalogue loaded from Qt's translations folder. The other is a small translator that
 * answers only from a fixed table of texts. Qt asks the most recently installed translator first,
 * which decides the order in which useBrazilianPortuguese installs them.
 */
#include "platform/ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace {

// Tried first; the qtbase catalogue below is loaded only when this one fails to load.
const char* const kEveryCatalogue = "qt_pt_BR";
const char* const kBaseCatalogue = "qtbase_pt_BR";

// A table entry matches only on the exact context and source text; the Portuguese text is UTF-8.
struct MissingText {
    const char* context;
    const char* source;
    const char* portuguese;
};

// Qt 6.4's file dialog names a folder's and a drive's type through a context
// its Portuguese catalogue does not hold yet.
constexpr MissingText kMissingTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "Pasta"},
    {"QAbstractFileIconProvider", "Drive", "Unidade"},
    {"QAbstractFileIconProvider", "Alias", "Atalho"},
};

class MissingQtTexts final : public QTranslator {
  public:
    using QTranslator::QTranslator;

    // Returning an empty string means "not mine", so Qt goes on to the next translator for every
    // text outside the table.
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        (void)disambiguation;
        (void)n;
        // A null context or source text cannot go through strcmp, so it is answered as unknown.
        if (context == nullptr || sourceText == nullptr)
            return {};
        for (const MissingText& text : kMissingTexts) {
            if (std::strcmp(context, text.context) == 0 &&
                std::strcmp(sourceText, text.source) == 0)
                return QString::fromUtf8(text.portuguese);
        }
        return {};
    }

    // Reports itself as holding texts even though nothing was loaded into it, because its texts
    // come from the table rather than a file.
    bool isEmpty() const override { return false; }
};

}  // namespace

QString qtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator* installQtTranslations(QCoreApplication& application) {
    // Parented on the application, which then owns it; it is deleted here only when no catalogue
    // loads.
    auto* translator = new QTranslator(&application);
    // load is given the catalogue name without its extension and the folder. The same translator
    // is reused for the second attempt.
    if (!translator->load(QString::fromLatin1(kEveryCatalogue), qtTranslationsFolder()) &&
        !translator->load(QString::fromLatin1(kBaseCatalogue), qtTranslationsFolder())) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

QTranslator* installMissingQtTexts(QCoreApplication& application) {
    auto* translator = new MissingQtTexts(&application);
    QCoreApplication::installTranslator(translator);
    return translator;
}

QList<QTranslator*> useBrazilianPortuguese(QCoreApplication& application) {
    // The default locale is the one every default-constructed QLocale takes, including those the
    // dialogs use.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Installed first, asked last: Qt's own catalogue answers whatever it holds.
    QList<QTranslator*> installed{installMissingQtTexts(application)};
    // The catalogue is appended only when one was found, so the list holds one translator or two.
    if (QTranslator* catalogue = installQtTranslations(application))
        installed.append(catalogue);
    return installed;
}
