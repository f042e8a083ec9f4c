// The users window: administrators keep the users of the system, their type
// and their rights. The password boxes are not bound to the stored password:
// Alterar shows them empty, and leaving both empty keeps the stored password.
#pragma once

#include <QPointer>
#include <vector>

#include "platform/ui/Form.h"

class DBCheckBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class Edit;
class PageControl;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TFUsuarios : public Form {
    Q_OBJECT
  public:
    explicit TFUsuarios(QWidget* owner = nullptr);
    ~TFUsuarios() override;

    PageControl* PageControl1;
    DBEdit* DBEdit1;  // LOGIN
    Edit* DBEdit2;    // password
    Edit* Edit1;      // password again
    DBRadioGroup* DBRadioGroup1;
    QRadioButton* RadioSuporte;  // always disabled, stores nothing
    QGroupBox* GroupPermissoes;
    std::vector<DBCheckBox*> permissoes;  // in the order of rights::userFlags()
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnSair;
    DBGrid* DBGrid1;

    DBCheckBox* permissao(const QString& column) const;

    void navegar();
    void editar();
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnSairClick();

  protected:
    Form* formVariable() const override;
    void FormShow() override;

  private:
    void buildWindow();
    QWidget* buildRecordPage();
    QWidget* buildSearchPage();
    void clearPasswords();
    void refuseDuplicateLogin();
    void setEditing(bool editing);

    bool novoRegistro_ = false;
    QString loginEmEdicao_;  // the stored login of the row Alterar put into editing
};

inline QPointer<TFUsuarios> FUsuarios;
