// The raw-material consult: the whole table in its own list (TBMATPRIM, read
// afresh on every showing) and a search box whose text narrows it through a
// cascade — internal code containing the text, reference equal to it, the
// code itself (digits only), barcode containing it, name containing it — the
// first step that leaves a row wins; none leaves the whole list. The text is
// only ever a value compared with the rows. Closing leaves the code of the
// list's current row in CodigoMateriaPrimaSelecionada (0 for an empty list).
#pragma once

#include <QPointer>
#include <QPushButton>

#include "platform/ui/Form.h"

class ClientDataset;
class DataSource;
class DBGrid;
class Edit;

class TFConsultaMateriaPrima : public Form {
    Q_OBJECT
  public:
    explicit TFConsultaMateriaPrima(QWidget* owner = nullptr);

    ClientDataset* TBMATPRIM;
    DataSource* DSMATPRIM;
    Edit* txtBusca;
    DBGrid* DBGrid1;
    QPushButton* SpeedButton2;  // "Sair"

    static bool IsNumeric(const QString& text);

    void txtBuscaChange(const QString& text);
    void DBGrid1DblClick();
    void SpeedButton2Click();

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    void FormClose() override;

  private:
    void buildWindow();
    void connectHandlers();
    // The filter of one step of the cascade; true when it leaves a row.
    bool tryFilter(const std::function<bool(const ClientDataset&)>& predicate);
};

inline QPointer<TFConsultaMateriaPrima> FConsultaMateriaPrima;
