// A drop-down box over one column of a dataset: its list is the column's
// texts of the dataset's visible rows, in the dataset's order, read through a
// model straight from the dataset (never copied item by item, so twenty
// thousand clients cost nothing to fill, and the list follows the dataset's
// changes). The person types a text or chooses one; locate() finds the row of
// a text, exactly or ignoring case, and moves the dataset to it.
//
//     CBCliente->setList(DM->DSCLIENTE, "NOME");
//     if (CBCliente->locate(CBCliente->Text(), Qt::CaseInsensitive))
//         cliente = DM->TBCLIENTE->FieldByName("CODIGO").AsInteger();
#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/DatasetColumnModel.h"

class DatasetChoiceList : public ComboBox {
    Q_OBJECT
  public:
    explicit DatasetChoiceList(QWidget* parent = nullptr);

    // The dataset and column listed; the typed text stays as it is.
    void setList(DataSource* source, const QString& column);
    DataSource* listSource() const { return model_->source(); }
    QString listColumn() const { return model_->column(); }

    // Moves the dataset to the first visible row whose column equals `text`
    // (ignoring case when asked) and returns true; false for an empty text or
    // no such row, the dataset staying where it was.
    bool locate(const QString& text, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const;

  private:
    DatasetColumnModel* model_;
    QString textBeforeReset_;
};
