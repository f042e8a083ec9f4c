/*
 * Gives registration windows a drop-down of states bound to a UF column, and a helper that stacks
 * a caption over a field box in a grid cell.
 */
#include "registrations/RegistrationFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/ComboBox.h"

namespace {

// Built once on first use and shared by every list: XX first, then 27 state codes, 28 entries in
// all.
const QStringList& listaUF() {
    static const QStringList estados = {"XX", "AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                        "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ",
                                        "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return estados;
}

}  // namespace

DBComboBox* makeUFList(QWidget* parent, DataSource* source, const char* name) {
    auto* list = new DBComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setStyle(ComboStyle::DropDownList);
    list->setItems(listaUF());
    list->setDataSource(source);
    list->setDataField(QStringLiteral("UF"));
    return list;
}

void addFieldCell(QGridLayout& grid, const QString& caption, QWidget* box, int row, int column,
                  int columnSpan) {
    auto* cell = new QVBoxLayout;
    cell->setSpacing(1);
    // The label takes the box's parent and names the box as its buddy, so a shortcut in the
    // caption focuses the box.
    auto* label = new QLabel(caption, box->parentWidget());
    label->setBuddy(box);
    cell->addWidget(label);
    cell->addWidget(box);
    grid.addLayout(cell, row, column, 1, columnSpan);
}
