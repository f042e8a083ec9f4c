// The raw materials (TMATERIA_PRIMA): codes, name, usual supplier, barcode,
// stock, unit, purchase price and limits, on the registration pattern
// without a search page: Consultar opens the raw-material consult. Salvar
// may re-price the compositions and the products made of the material.
// Closing leaves the code of the row then current in
// CodigoMateriaPrimaSelecionada and CodigoMateriaPrimaProduto (a pending edit
// is cancelled first, so a dropped new row's code is never left).
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;

inline const QString kAtualizarPrecosCompostos =
    QStringLiteral("Você atualizar os preços dos produtos compostos por esta matéria prima?");

class TFMateriaPrima : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFMateriaPrima(QWidget* owner = nullptr);

    DBEdit* DBEdit1;                      // CODIGO (always disabled)
    DBEdit* DBEdit2;                      // CODIGO_INTERNO
    DBEdit* DBEdit3;                      // NOME
    DBEdit* DBEdit4;                      // FORNECEDOR (code)
    DBLookupComboBox* DBLookupComboBox1;  // FORNECEDOR by DESCRICAO
    QPushButton* btnFornecedor;           // "Buscar"
    DBEdit* DBEdit5;                      // REFERENCIA
    DBEdit* DBEdit6;                      // CODIGOBARRAS
    QPushButton* btnCodigoBarras;         // "Gerar Código"
    DBEdit* DBEdit7;                      // ESTOQUE_ATUAL
    DBComboBox* DBComboBox1;              // UNIDADE
    DBEdit* DBEdit8;                      // PRECO_COMPRA
    DBEdit* DBEdit9;                      // ESTOQUE_MINIMO
    DBEdit* DBEdit10;                     // ESTOQUE_MAXIMO
    DBMemo* DBMemo1;                      // OBSERVACAO

    static QString gerar_codbarras(qint64 codigo);
    static bool IsNumeric(const QString& text);

    void btnNovoClick() override;
    void btnAlterarClick() override;
    void btnSalvarClick() override;
    void btnFornecedorClick();
    void btnCodigoBarrasClick();

  protected:
    Form* formVariable() const override;
    // The rows and the browsing state; this window keeps the system's own colours.
    void FormShow() override;
    void FormClose() override;
    // Stores the edited row; the typed stock goes in as its difference from
    // the stock read when editing began, added to what the database holds,
    // in the same operation.
    void saveRow() override;

  private:
    void layOutFields();
    void connectMaterialHandlers();

    QVariant estoqueCarregado_;  // ESTOQUE_ATUAL of the row as loaded when editing began
    double estoqueLido_ = 0;     // the stock read from the database when editing began
};

inline QPointer<TFMateriaPrima> FMateriaPrima;
