// The natures of the finance tables that one window or consult serves
// together (withdrawals and deposits, issued and received cheques).
//
// The entry windows browse only the rows of the nature their opener filtered
// the data module's dataset on. Novo steps that filter aside to reach its
// new row; once the entry closes the filter is on again.
//
// The consults choose the nature in a radio group `RGNatureza` whose last
// item, "TODOS" and chosen at first, lists every nature.
#pragma once

#include <QString>
#include <QStringList>

class ClientDataset;
class QButtonGroup;
class QGroupBox;
class QWidget;

// Switches the dataset's filter text on again when it is set and off; the
// current row stays the same when it is of that nature.
void switchNatureFilterOn(ClientDataset& rows);

inline const QString kTodos = QStringLiteral("TODOS");

// The group box RGNatureza with one radio button per nature, then "TODOS", in
// one row; "TODOS" is chosen.
QGroupBox* makeNatureGroup(QWidget* parent, const QString& caption, const QStringList& natures);
// The chosen nature; empty for "TODOS".
QString chosenNature(const QGroupBox& group);
