#pragma once
// Qt's own texts in Brazilian Portuguese: the standard buttons of the message
// boxes, and the file, colour and print dialogs, which the toolkit draws in
// English unless its translations are loaded.
#include <QString>

class QCoreApplication;
class QTranslator;

// The folder Qt's translation files are read from (the toolkit's own).
QString qtTranslationsFolder();

// Loads Qt's Brazilian Portuguese translations ("qtbase_pt_BR") into the
// application; the translator belongs to the application. Null when the
// translation files are not installed (the dialogs then stay in English).
QTranslator* installQtTranslations(QCoreApplication& application);

// What both programs do at start: Qt's translations, and the Brazilian
// locale for what Qt's dialogs show (dates and sizes in the file dialog).
// The system's own formats do not depend on it (FormatSettings).
void useBrazilianPortuguese(QCoreApplication& application);
