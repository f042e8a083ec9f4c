#include "finance/NatureFilter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

QGroupBox* makeNatureGroup(QWidget* parent, const QString& caption, const QStringList& natures) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QStringLiteral("RGNatureza"));
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    const QStringList items = natures + QStringList{kTodos};
    for (int item = 0; item < items.size(); ++item) {
        auto* radio = new QRadioButton(items.at(item), box);
        row->addWidget(radio);
        group->addButton(radio, item);
    }
    group->buttons().last()->setChecked(true);
    return box;
}

QString chosenNature(const QGroupBox& group) {
    const auto* buttons = group.findChild<QButtonGroup*>();
    const QAbstractButton* chosen = buttons ? buttons->checkedButton() : nullptr;
    if (!chosen || chosen->text() == kTodos)
        return {};
    return chosen->text();
}
