// The thermal price label: two labels of one product in the printer's own
// command language (EPL2), filled from the product's fields and handed raw to
// the installation's CUPS queue by `lp`.
//
// The values go between double quotes of printer commands: a value's "\" and
// "\"" get a backslash before them and its control characters (line breaks
// included) are dropped, so that no product text can end its field or start
// a command of its own. The Interleaved 2 of 5 barcode takes digits only.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

// The 23 command lines, placeholders "[FIELD]" in place of the values.
const QStringList& thermalLabelTemplate();

// A field's text for a placeholder (nothing: the placeholder is not a field
// and is copied as it is).
using ThermalFieldText = std::function<std::optional<QString>(const QString& field)>;

// The value as it may stand between the double quotes of a command.
QString quotedCommandText(const QString& value);

// Each line scanned once from left to right, every "[FIELD]" replaced by the
// field's text made safe; a value is not scanned again, so brackets in it
// print as they are.
QStringList fillThermalTemplate(const QStringList& lines, const ThermalFieldText& fieldText);

// Refused before anything is written or sent.
class ThermalLabelError : public std::runtime_error {
  public:
    explicit ThermalLabelError(const QString& message);
    QString message() const;
};

// Raises ThermalLabelError unless the barcode is digits alone.
void requireThermalBarcode(const QString& codigoBarras);

// Writes the lines to a private temporary file and starts
// `lp -d <queue> -o raw <file>` through the process seam, without waiting.
// Raises ThermalLabelError when no queue is set (nothing written), when the
// file cannot be written, or when `lp` could not be started.
void sendThermalLabel(const QString& queue, const QStringList& lines);
