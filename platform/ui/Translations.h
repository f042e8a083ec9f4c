#pragma once
// Qt's own texts in Brazilian Portuguese: the standard buttons of the message
// boxes, and the file, colour, font and print dialogs, which the toolkit draws
// in English unless its translations are loaded.
#include <QList>
#include <QString>

class QCoreApplication;
class QTranslator;

// The folder Qt's translation files are read from (the toolkit's own).
QString qtTranslationsFolder();

// Loads Qt's Brazilian Portuguese translations into the application: every
// catalogue of the toolkit ("qt_pt_BR", which names qtbase's and the other
// modules'), or qtbase's alone where that one is missing. The translator
// belongs to the application. Null when the translation files are not
// installed (package qt6-translations-l10n; the dialogs then stay in English).
QTranslator* installQtTranslations(QCoreApplication& application);

// The few texts of Qt's dialogs that its Portuguese catalogue leaves in
// English (the file dialog's "Folder" and "Drive"). Asked after Qt's own
// catalogue, so a later catalogue that translates them wins.
QTranslator* installMissingQtTexts(QCoreApplication& application);

// What both programs do at start: the Brazilian locale as the program's default
// (what Qt's dialogs show: dates, sizes, numbers), Qt's catalogues and the
// texts they lack. The system's own formats do not depend on it
// (FormatSettings). Returns the translators installed, children of the
// application.
QList<QTranslator*> useBrazilianPortuguese(QCoreApplication& application);
