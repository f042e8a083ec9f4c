#include "platform/ui/DatasetChoiceList.h"

#include <QListView>

#include "platform/data/DataSource.h"

namespace {

// Characters the closed box is wide enough for; its width never comes from
// measuring every item of a long list.
constexpr int kVisibleCharacters = 30;

}  // namespace

// ---- DatasetChoiceList

DatasetChoiceList::DatasetChoiceList(QWidget* parent)
    : ComboBox(parent), model_(new DatasetColumnModel(this)) {
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kVisibleCharacters);
    setMaxVisibleItems(20);
    auto* list = new QListView(this);
    list->setUniformItemSizes(true);
    setView(list);
    setModel(model_);
    // A new list (the dataset's rows changed) leaves the typed text as it was:
    // the box chooses no row by itself.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { textBeforeReset_ = currentText(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        setCurrentIndex(-1);
        setEditText(textBeforeReset_);
    });
    setText(QString());
}

void DatasetChoiceList::setList(DataSource* source, const QString& column) {
    const QString typed = currentText();
    model_->setList(source, column);
    setText(typed);
}

bool DatasetChoiceList::locate(const QString& text, Qt::CaseSensitivity sensitivity) const {
    ClientDataset* dataset = model_->dataset();
    if (text.isEmpty() || !dataset)
        return false;
    const LocateOptions options = sensitivity == Qt::CaseInsensitive
                                      ? LocateOptions(LocateOption::CaseInsensitive)
                                      : LocateOptions();
    return dataset->Locate(model_->column(), text, options);
}
