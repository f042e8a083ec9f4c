#pragma once
// The screen colour of this desktop: line 1 of CorDeFundo.txt in the
// installation folder, and the picture file of the main window's background:
// line 1 of PlanoDeFundo.txt.
#include <QColor>
#include <QString>
#include <optional>

inline const QString kScreenColorFile = QStringLiteral("CorDeFundo.txt");
inline const QString kBackgroundFile = QStringLiteral("PlanoDeFundo.txt");

// Nothing when the file is missing or its first line is empty. A line that is
// no colour, or a file that cannot be read, gives nothing too (windows keep
// their own colours and open whole) and is reported in the error box once,
// not again while the same fault lasts.
std::optional<QColor> readScreenColor();
// Writes the colour as its decimal number ("16777215" for white).
void writeScreenColor(const QColor& color);
// Leaves the file present and empty: windows keep their own colours.
void clearScreenColor();
// The background picture's path; empty when none is set.
QString readBackgroundPicture();
void writeBackgroundPicture(const QString& path);
