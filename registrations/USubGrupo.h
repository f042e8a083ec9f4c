// Product subgroups: the registration window of TSUBGRUPO, each subgroup
// optionally in a group chosen by its code or from the list of groups.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;
class DBLookupComboBox;

class TFSubGrupo : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFSubGrupo(QWidget* owner = nullptr);

    DBEdit* DBEdit1;                      // CODIGO
    DBEdit* DBEdit2;                      // DESCRICAO
    DBEdit* DBEdit3;                      // GRUPO (code)
    DBLookupComboBox* DBLookupComboBox1;  // GRUPO (the group's description)
    QPushButton* btnGrupo;
    DBGrid* DBGrid2;  // the list of subgroups

    // Opens the group window on its list, to browse or add groups.
    void btnGrupoClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;
    void searchPageShown() override;
};

inline QPointer<TFSubGrupo> FSubGrupo;
