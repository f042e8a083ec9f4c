// Rules on the codes people type and the system makes, shared by the
// windows that search by code and the windows that generate barcodes.
#pragma once

#include <QString>

// Every character is one of the digits "0" to "9"; an empty text counts as
// numeric (the search cascades then try the code).
bool IsNumeric(const QString& text);

// The in-store EAN-13 of a record code: "20", at least one "0" and as many
// more as bring the text to twelve characters, the code, then the check
// digit over the first twelve characters (weights 1 and 3 from the first).
// Code 1 gives "2000000000015"; a code of ten digits gives fourteen characters.
QString codigoBarrasInterno(qint64 codigo);
