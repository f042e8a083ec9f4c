/*
 * Replaces the application's default font with a proportional Latin sans when the default resolves
 * to a fixed-pitch face. useProportionalFont asks proportionalFont, which asks proportionalFamily,
 * and that tries the known sans list before the other Latin families.
 */
#include "platform/ui/WindowFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

// The proportional sans faces Debian's desktops bring, best first.
const char* const kKnownSans[] = {"DejaVu Sans", "Noto Sans", "Liberation Sans", "Cantarell",
                                  "FreeSans"};

bool isProportionalLatin(const QString& family) {
    return !QFontDatabase::isFixedPitch(family) &&
           QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
}

QString proportionalFamily() {
    const QStringList families = QFontDatabase::families(QFontDatabase::Latin);
    // A known face counts only if the machine lists it and it is proportional with Latin;
    // otherwise the first such non-private family listed is taken.
    for (const char* known : kKnownSans)
        if (families.contains(QLatin1String(known)) && isProportionalLatin(QLatin1String(known)))
            return QString::fromLatin1(known);
    for (const QString& family : families)
        if (isProportionalLatin(family) && !QFontDatabase::isPrivateFamily(family))
            return family;
    return {};
}

}  // namespace

QFont proportionalFont(const QFont& font) {
    // QFontInfo tests the face actually resolved, not the family asked for.
    if (!QFontInfo(font).fixedPitch())
        return font;
    const QString family = proportionalFamily();
    if (family.isEmpty())
        return font;
    QFont proportional(font);
    proportional.setFamily(family);
    proportional.setStyleHint(QFont::SansSerif);
    return proportional;
}

void useProportionalFont() {
    const QFont font = QApplication::font();
    const QFont proportional = proportionalFont(font);
    if (proportional != font)
        QApplication::setFont(proportional);
}
