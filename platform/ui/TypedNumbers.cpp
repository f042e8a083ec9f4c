/*
 * Reads numbers typed into line edits and turns each failed conversion into a ConversionError that
 * names the box. typed trims the text, applies the rule for an empty box and parses it;
 * typedDecimal also refuses values that cannot be stored.
 */
#include "platform/ui/TypedNumbers.h"

#include <QLineEdit>

#include "platform/sys/FormatSettings.h"
#include "platform/ui/FieldLink.h"

// A box without a caption is named by its accessible name.
QString boxName(const QWidget& box) {
    const QString caption = captionOf(box);
    return caption.isEmpty() ? box.accessibleName() : caption;
}

namespace {

template <typename Number>
Number typed(const QLineEdit& box, EmptyBox empty, Number (*read)(const QString&)) {
    const QString text = box.text().trimmed();
    if (text.isEmpty() && empty == EmptyBox::Refused)
        throw ConversionError(QStringLiteral("Informe um número em %1.").arg(boxName(box)));
    try {
        // With Zero, a leading "0" makes empty text read as "0", while "12" becomes "012", which
        // is still 12.
        return read(empty == EmptyBox::Zero ? QStringLiteral("0") + text : text);
    } catch (const ConversionError&) {
        // The refusal quotes the trimmed text and names the box.
        throw ConversionError(typedNumberRefusal(text, boxName(box)));
    }
}

}  // namespace

double typedDecimal(const QLineEdit& box, EmptyBox empty) {
    const double value = typed<double>(box, empty, TypedStrToFloat);
    requireStorable(value, box);
    return value;
}

int typedWhole(const QLineEdit& box, EmptyBox empty) {
    return typed<int>(box, empty, TypedStrToInt);
}

void requireStorable(double value, const QWidget& box) {
    if (!isStorableNumber(value))
        throw ConversionError(largeNumberRefusal(boxName(box)));
}
