// Raw-material stock entries: one TMOV_MATERIA row at a time through the data
// module's DM->TBMOV_MATERIA, each Salvar and Excluir moving the material's
// current stock with it in one operation (core/StockMovementEditor.h): a row
// switched to another material gives its old quantity back to the old one.
// The window shows one movement and reaches another through Consultar; rows
// written by a raw-material purchase are left to the purchase. The exit
// window (USaidaMateriaPrima.h) is this window with the exit's words, without
// the supplier.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>

#include "forms/MovementWindow.h"

class DBEdit;
class DBLookupComboBox;
class Edit;
class QGridLayout;
class QLabel;

// What makes the entry and the exit window differ.
struct MovMateriaWindowKind {
    QString objectName;     // "FEntradaMateriaPrima"
    QString caption;        // "Entrada de Matéria Prima no Estoque"
    QString tipo;           // TIPO of its rows: "ENTRADA"
    QString outroTipo;      // rows of the other window: "SAÍDA"
    QString consultaTitle;  // caption of the movement consult
    QString semDireito;     // refusal of Excluir without the delete right
    bool fornecedor;        // the row names a supplier
};

// The raw-material movements' editor: TMOV_MATERIA rows of `tipo`, dated now
// at Novo; the rows of raw-material purchases kept from change.
MovementEditorConfig movimentacaoMaterias(const QString& tipo);

class TFEntradaMateriaPrima : public MovementWindow {
    Q_OBJECT
  public:
    explicit TFEntradaMateriaPrima(QWidget* owner = nullptr);
    ~TFEntradaMateriaPrima() override;

    DBEdit* DBEdit1;                                // CODIGO (always disabled)
    DBEdit* DBEdit2;                                // DATA
    DBEdit* DBEdit3;                                // HORARIO
    DBEdit* DBEdit4;                                // TIPO (always disabled)
    Edit* txtCodigoBarras;                          // a barcode read or typed
    DBEdit* DBEdit5;                                // MATERIA (code)
    DBLookupComboBox* DBLookupComboBox1;            // MATERIA by NOME
    QPushButton* btnMateriaPrima;                   // "Cadastrar"
    DBEdit* DBEdit6 = nullptr;                      // FORNECEDOR (code; entries)
    DBLookupComboBox* DBLookupComboBox2 = nullptr;  // FORNECEDOR by DESCRICAO (entries)
    QPushButton* btnFornecedor;           // supplier "Buscar" (the exit window: the sector's)
    DBEdit* DBEdit7;                      // SETOR (code)
    DBLookupComboBox* DBLookupComboBox3;  // SETOR by DESCRICAO
    QPushButton* btnSetor = nullptr;      // sector "Buscar" (entries)
    DBEdit* DBEdit8;                      // PRECO_COMPRA
    DBEdit* DBEdit9;                      // QUANTIDADE
    DBEdit* DBEdit10;                     // SUBTOTAL

    const MovMateriaWindowKind& kind() const { return kind_; }

    void navegar() override;
    void editar() override;
    void btnNovoClick() override;
    void btnSalvarClick() override;
    void btnConsultarClick() override;
    void btnMateriaPrimaClick();
    // Entries: the supplier picker; the exit window: the sector picker.
    virtual void btnFornecedorClick();
    void btnSetorClick();
    // A barcode equal to a material's: the row takes that material.
    void txtCodigoBarrasChange(const QString& text);
    // The material's purchase price offered in the row (the subtotal stays).
    void atualizar_preco();
    // SUBTOTAL := QUANTIDADE × PRECO_COMPRA.
    void atualizar_subtotal();

  protected:
    TFEntradaMateriaPrima(QWidget* owner, MovMateriaWindowKind kind);
    Form* formVariable() const override;
    void FormShow() override;
    // Rows of the other window's TIPO are shown, never changed here.
    bool rowChangeable() const override;
    // The window goes back to the first row of its own TIPO.
    void afterDelete() override;
    // The sector's picker: ModoPesquisa set, the sector window, its code.
    void escolherSetor();

  private:
    void buildWindow();
    void makeFields();
    QWidget* buildFields();
    void connectHandlers();
    void setControlsEnabled(bool enabled);
    bool rowOfOtherKind() const;

    MovMateriaWindowKind kind_;
    std::vector<QPushButton*> pickers_;
};

inline QPointer<TFEntradaMateriaPrima> FEntradaMateriaPrima;
