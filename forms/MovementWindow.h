// The frame of the windows that enter stock movements one row at a time
// (products: stock/UEntrada.h; raw materials: production/UEntradaMateriaPrima.h)
// on the movement-window piece (core/StockMovementEditor.h): captioned rows of
// boxes bound to the editor's dataset, the column of the seven record buttons
// with their states, and the steps of Alterar, Cancelar and Excluir that both
// kinds take alike. Each window lays out its own boxes and keeps Novo, Salvar,
// Consultar and its pickers.
#pragma once

#include <QPushButton>
#include <memory>
#include <vector>

#include "core/StockMovementEditor.h"
#include "platform/ui/Form.h"

class DataSource;
class DBEdit;
class DBLookupComboBox;
class QGridLayout;
class QLabel;

inline const QString kGeradaPorOutraRotina = QStringLiteral(
    "Esta movimentação foi gerada por outra rotina do sistema e não pode ser alterada aqui!");

class MovementWindow : public Form {
    Q_OBJECT
  public:
    ~MovementWindow() override;

    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnConsultar;
    QPushButton* btnSair;

    StockMovementEditor& editor() { return *editor_; }

    virtual void navegar() = 0;
    virtual void editar() = 0;
    virtual void btnNovoClick() = 0;
    // A stored row the window may change is put in edit; a row another
    // routine wrote is refused with its message.
    void btnAlterarClick();
    virtual void btnSalvarClick() = 0;
    // What is typed is dropped, never validated (letters in a number box
    // cannot keep the entry open), then the edits go and a new row's
    // placeholder is deleted. Closing the window while editing runs it too.
    void btnCancelarClick();
    // The delete right is read now; a row another routine wrote is refused;
    // after the confirmation the row goes with its stock change.
    void btnExcluirClick();
    virtual void btnConsultarClick() = 0;
    void btnSairClick();

  protected:
    // `semDireito`: Excluir's refusal without the delete right.
    MovementWindow(QWidget* owner, MovementEditorConfig config, QString semDireito);

    // A box or list bound to a column of the movement row; an editable one is
    // enabled while the row is edited.
    DBEdit* makeEdit(const char* name, const QString& column, bool editable = true);
    DBLookupComboBox* makeLookup(const char* name, const QString& column, DataSource* list,
                                 const QString& listField, int listCharacters);
    // Another control enabled while the row is edited.
    void addDataControl(QWidget* control) { dataControls_.push_back(control); }
    // The grid of captioned rows, in a widget of its own.
    QGridLayout* makeFieldGrid(QWidget* area);
    // A captioned row: the boxes that may grow (lists, memos) take the room;
    // a row of fixed boxes ends in free space. Null widgets are left out.
    QLabel* addRow(QGridLayout* grid, const QString& caption, const std::vector<QWidget*>& widgets);
    // The panel of the seven record buttons, connected to their handlers.
    QWidget* buildRecordButtons();
    void setDataControlsEnabled(bool enabled);
    // Browsing: Novo, Consultar and Sair; Alterar and Excluir when the
    // current row may be changed. Editing: Salvar and Cancelar only.
    void setRecordButtonsBrowsing(bool rowChangeable);
    void setRecordButtonsEditing();

    // The movement row is being inserted or edited.
    bool editing() const;
    // Alterar and Excluir act on the current row: by default any stored row.
    virtual bool rowChangeable() const;
    // After Excluir, before navegar(): where the window goes next.
    virtual void afterDelete() {}

  private:
    std::unique_ptr<StockMovementEditor> editor_;
    QString semDireito_;
    std::vector<QWidget*> dataControls_;
};
