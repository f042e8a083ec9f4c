// Money in whole cents. A double holds most amounts only nearly (265,67 is
// 265.669999...), so amounts that must add up to a total to the cent (the
// instalments of a document, a sum shown and stored) are worked as whole
// cents and turned back into the nearest double only to be stored.
#pragma once

#include <QtGlobal>

// The amount in whole cents, half a cent rounded away from zero.
qint64 toCents(double value);
double fromCents(qint64 cents);
// The amount rounded to the cent.
double roundedToCents(double value);
