// The fixed assets (TIMOBILIZADO) on the registration pattern without a
// search page, with the equipment listed below and the panel of figures
// derived from their total (TADM_IMOB, one row kept in editing while the
// window is open): amount invested, monthly depreciation over a useful life,
// expected return at a rate, ideal margin against the average turnover.
// Saving or deleting equipment works out every equipment's share in the same
// operation; the panel's Salvar, also run when the window closes, writes the
// depreciation into the fixed cost "DEPRECIAÇÃO" and the shares of the fixed
// costs with the figures, in one operation.
#pragma once

#include <QPointer>

#include "forms/RegistrationWindow.h"

class DBEdit;
class DBGrid;

class TFImobilizado : public RegistrationWindow {
    Q_OBJECT
  public:
    explicit TFImobilizado(QWidget* owner = nullptr);

    DBEdit* DBEdit1;  // CODIGO (always disabled)
    DBEdit* DBEdit2;  // DESCRICAO
    DBEdit* DBEdit3;  // CUSTO_EQUIP
    DBEdit* DBEdit4;  // PORCENTAGEM: Enter or Down saves
    DBGrid* DBGrid2;  // the equipment, read-only

    Panel* Panel2;                // the derived figures
    DBEdit* txtTotalImobilizado;  // TOTAL_IMOBILIZADO
    DBEdit* txtVidaUtil;          // VIDA_UTIL (months)
    DBEdit* txtDepreciacao;       // DEPRECIACO
    DBEdit* txtInvestimento;      // INVESTIMENTO
    DBEdit* txtTaxaRetorno;       // TAXA_RETORNO
    DBEdit* txtRetorno;           // RETORNO
    DBEdit* txtFaturamentoMedio;  // FATURAMENTO_MEDIO
    DBEdit* txtMargemLucro;       // MARGEM_LUCRO_IDEAL: Enter or Down clicks btnSalvar2
    QPushButton* btnSalvar2;      // "Salvar" of the figures

    // The figures worked out from the equipment's total now stored.
    void atualizar_adm();
    // Every equipment's share of the summed costs, in one operation.
    static void atualizar_porcentagem();

    void btnExcluirClick() override;
    // The depreciation step.
    void btnSalvar2Click();

  protected:
    Form* formVariable() const override;
    // The figures' row (made when there is none) in editing, worked out.
    void FormShow() override;
    // The depreciation step, then the figures' renewed edit is dropped.
    void FormClose() override;
    void saveRow() override;

  private:
    void layOutFields();
    void layOutEquipment();
    void layOutFigures();
    void connectFigureHandlers();
    void editarAdministracao();
};

inline QPointer<TFImobilizado> FImobilizado;
