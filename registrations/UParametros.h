// System parameters (TPARAMETROS): rows whose value switches a behaviour of
// the system (the sale document, the automatic barcode, selling beyond the
// stock). The window browses, adds and changes them in the data module's
// dataset, which the readers look their rows up in.
#pragma once

#include <QPointer>
#include <QVariantList>

#include "platform/ui/Form.h"

class DBEdit;
class DBGrid;
class DBMemo;
class DBNavigator;
class PageControl;
class QPushButton;

class TFParametros : public Form {
    Q_OBJECT
  public:
    explicit TFParametros(QWidget* owner = nullptr);

    PageControl* PageControl1;
    QWidget* TabSheet1;  // "Cadastro de Parâmetros"
    QWidget* TabSheet2;  // "Consulta de Parâmetros"
    DBEdit* DBEdit1;     // CODIGO, typed for a new row only
    DBEdit* DBEdit2;     // DESCRICAO: the parameter's value
    DBMemo* DBMemo1;     // OBSERVACAO: what the parameter means
    DBNavigator* DBNavigator1;
    QPushButton* SpeedButton1;  // "Novo"
    QPushButton* btnAlterar;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    QPushButton* btnConsultar;
    QPushButton* btnSair;
    DBGrid* DBGrid1;

    void SpeedButton1Click();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnConsultarClick();
    void btnSairClick();
    // Double-click or Enter in the list: the first page on the chosen row.
    void DBGrid1DblClick();

    void navegar();
    void editar();

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    QWidget* buildRecordPage();
    QWidget* buildSearchPage();
    void refuseTakenCode();
    void insertTyped(const QVariantList& typed);
};

inline QPointer<TFParametros> FParametros;
