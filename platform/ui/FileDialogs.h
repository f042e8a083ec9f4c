#pragma once
// Qt's file dialog as the program opens it. The dialog writes its dates and sizes
// in the desktop's own locale (on a machine without a Portuguese one, "15 Dec
// 2026 11:24:16", "8.00 KiB"); here they read as the program's do,
// "15/12/2026 11:24", "8,00 KiB".
// Where the desktop offers a native dialog of its own, that one is shown as the
// desktop draws it.
#include <QString>
#include <QStringList>

class QWidget;

enum class FileDialogMode {
    Open,         // one existing file
    OpenSeveral,  // one or more existing files
    Save,         // a file name, with the question before replacing a file
    SaveNoReplaceQuestion,
};

// Runs the dialog modally: the files chosen, none when the person cancels.
// `fileName` is the name (or path) the dialog starts with.
QStringList runFileDialog(QWidget* parent, const QString& title, const QString& fileName,
                          const QString& filter, FileDialogMode mode);
