#pragma once
// Numbers typed into plain boxes (boxes not bound to a field), read as people
// type them (TypedStrToFloat). Most plain boxes read their text with a "0" put
// in front: an empty box reads 0 and no sign is taken. A box whose window
// needs a value reads its text as typed: empty is refused, a sign is taken.
// A text that is no number ("2e3", "1.23,4") or a value beyond what a stored
// number keeps (kLargestStoredNumber) is refused with a ConversionError naming
// the box by its caption, before anything is stored.
#include <QString>

class QLineEdit;
class QWidget;

enum class EmptyBox { Zero, Refused };

// The name a message gives a box: the caption the person reads beside it, or,
// for a box without one, its accessible name.
QString boxName(const QWidget& box);

double typedDecimal(const QLineEdit& box, EmptyBox empty = EmptyBox::Zero);
int typedWhole(const QLineEdit& box, EmptyBox empty = EmptyBox::Zero);

// A value worked out from what was typed (a quantity times a price, a sum of
// lines) that is about to be stored: refused, naming `box` where the person
// reads it, when no stored number would keep it.
void requireStorable(double value, const QWidget& box);
