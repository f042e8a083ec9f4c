// "Parâmetro de Impressão das Etiquetas": the one row of each price label
// sheet (three and four columns) in edit while the window is open; "Salvar
// (F5)" stores both in one transaction, "Cancelar (ESC)" or closing drops
// both edits. Sizes are report dots, the paper millimetres.
#pragma once

#include <QPointer>
#include <vector>

#include "platform/ui/Form.h"

class ClientDataset;
class DBEdit;
class QGroupBox;
class QKeyEvent;
class QPushButton;

class TFParametroEtiquetas : public Form {
    Q_OBJECT
  public:
    explicit TFParametroEtiquetas(QWidget* owner);

    std::vector<DBEdit*> boxes3;  // one per column of TPARAMETRO_ETIQ03
    std::vector<DBEdit*> boxes4;  // one per column of TPARAMETRO_ETIQ04
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    // The box of a column in one group (3 or 4), or nullptr.
    DBEdit* box(int colunas, const QString& column) const;

    void btnSalvarClick();
    void btnCancelarClick();

  protected:
    void FormShow() override;
    Form* formVariable() const override;

  private:
    QGroupBox* buildGroup(int colunas, const QString& title, std::vector<DBEdit*>& boxes);
    bool lastBoxKeyDown(QKeyEvent& key);
};

inline QPointer<TFParametroEtiquetas> FParametroEtiquetas;
