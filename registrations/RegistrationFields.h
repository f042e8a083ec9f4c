// What several registration windows share beyond the pattern itself: the
// list of states of an address and its drop-down box and a captioned field cell for windows whose
// data page lays its boxes out in columns.
#pragma once

#include <QStringList>

class DataSource;
class DBComboBox;
class QGridLayout;
class QWidget;

// The drop-down list of states ("XX" for none first) bound to the UF column of `source`'s rows.
DBComboBox* makeUFList(QWidget* parent, DataSource* source, const char* name);

// Puts a caption above a field box in one cell of a grid of fields.
void addFieldCell(QGridLayout& grid, const QString& caption, QWidget* box, int row, int column,
                  int columnSpan = 1);
