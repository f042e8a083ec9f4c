// What several registration windows share beyond the pattern itself: the
// list of states of an address and a captioned field cell for windows whose
// data page lays its boxes out in columns.
#pragma once

#include <QStringList>

class QGridLayout;
class QWidget;

// The states of the UF lists: "XX" (none) first, then the Brazilian states.
const QStringList& listaUF();

// Puts a caption above a field box in one cell of a grid of fields.
void addFieldCell(QGridLayout& grid, const QString& caption, QWidget* box, int row, int column,
                  int columnSpan = 1);
