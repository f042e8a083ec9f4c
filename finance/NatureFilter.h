// The natures of the finance tables that one window or consult serves
// together (withdrawals and deposits, issued and received cheques).
//
// The entry windows browse only the rows of the nature their opener filtered
// the data module's dataset on (RegistrationConfig::openerFilterBack).
//
// The consults choose the nature in a radio group `RGNatureza` whose last
// item, "TODOS" and chosen at first, lists every nature.
#pragma once

#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QWidget;

inline const QString kTodos = QStringLiteral("TODOS");

// The group box RGNatureza with one radio button per nature, then "TODOS", in
// one row; "TODOS" is chosen.
QGroupBox* makeNatureGroup(QWidget* parent, const QString& caption, const QStringList& natures);
// The chosen nature; empty for "TODOS".
QString chosenNature(const QGroupBox& group);
