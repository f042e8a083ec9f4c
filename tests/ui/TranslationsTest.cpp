// Qt's own dialogs speak Brazilian Portuguese once the programs load Qt's
// translations at start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTranslator>

#include "platform/ui/Translations.h"

TEST(QtTranslations, StandardButtonsAndDialogsReadInPortuguese) {
    // A null translator means the Portuguese Qt translation file was not found in the folder the
    // message names.
    QTranslator* translator = installQtTranslations(*qApp);
    ASSERT_NE(translator, nullptr)
        << "qtbase_pt_BR not found in " << qtTranslationsFolder().toStdString()
        << " (package qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), "Abrir");
    // Removing and deleting the translator brings English back, as the last check proves, so later
    // tests in the process do not inherit Portuguese.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}
