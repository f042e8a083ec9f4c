// The instalments panel "PARCELAS" of a document's entry window: the grid of
// the document's titles, "Gerar Parcelas", which plans them again from the
// header's payment terms, and the change of one title's due date. The titles
// are kept with the window, unstored, until the document's conclusion stores
// them (DocumentEntry): a document whose entry never ends leaves no title
// behind to count in the lists, the reports or a client's credit. The entry
// window places the panel and gives it its payment-kind list; it works on the
// header row of the kind's chain in the data module (DM->TBVENDA for a sale),
// which the window keeps in edit state: the generation writes the due day and
// the down payment it used back into that row, and the window stores the row
// at conclusion.
//
// Refused: a plan without total, party or date, with a due day above 31 or a
// negative number of instalments (the message is shown and the titles stay);
// a due date that is no date (the conversion error, nothing changed).
//
// A window of another kind may rename btnGerarParcelas and hide the due-date
// change (btnAlterarVenc and the pop-up item).
#pragma once

#include <QGroupBox>
#include <functional>
#include <optional>

#include "core/DocumentKind.h"
#include "core/InstalmentPlan.h"

class ClientDataset;
class DataSource;
class DBGrid;
class Edit;
class Panel;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

class ParcelasPanel : public QGroupBox {
    Q_OBJECT
  public:
    ParcelasPanel(const DocumentKind& kind, QWidget* parent);

    // The window's payment-kind list (DBComboBox1): the kind it shows counts
    // as the header's TIPO does.
    void setPaymentKindList(QComboBox* list) { paymentKindList_ = list; }
    // Runs after a refused plan's message, so that the window focuses the box at fault.
    std::function<void(PlanRefusal::Reason)> OnRefused;

    // The titles kept, one row each in their order (CODIGO numbers them
    // from 1 until the conclusion stores them under codes of their own).
    ClientDataset* TBPARCELA;
    DataSource* DSPARCELA;
    DBGrid* DBGrid1;
    QMenu* PopupMenu1;
    QAction* AlterarDatadeVencimento1;
    QPushButton* btnGerarParcelas;
    QPushButton* btnAlterarVenc;
    // The due-date change, hidden until opened.
    Panel* PanelVencimento;
    QLabel* LabelDataVencimento;
    Edit* txtDataVencimento;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelarAlterarDataVenc;

    void btnGerarParcelasClick();
    // The plan of the header's terms, whose due day and down payment the
    // header keeps (unstored); nothing when refused (its message shown, the
    // titles as they were). Keeps nothing: the generation and the
    // conclusion do.
    std::optional<InstalmentPlan> plano();
    // The titles kept (nothing before the first generation) and their
    // replacement by a plan.
    const std::optional<InstalmentPlan>& titulos() const { return titulos_; }
    void guardarTitulos(const InstalmentPlan& plan);
    // Drops every title kept.
    void exclui_parcelas();
    // Shows the titles kept.
    void reabrirParcelas();

    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void btnAlterarVencClick();
    void AlterarDatadeVencimento1Click();
    void btnConfirmarClick();
    void btnCancelarAlterarDataVencClick();

    // The header's payment terms as the generation reads them.
    PaymentTerms terms() const { return readTerms(); }

    // The title chosen in the grid (its number from 1; 0: none).
    qint64 parcelaEscolhida() const { return parcelaEscolhida_; }

  private:
    void buildGrid();
    void buildDueDatePanel();
    void connectHandlers();
    ClientDataset& header() const;
    PaymentTerms readTerms() const;
    void keepInHeader(const InstalmentPlan& plan);
    void commitTypedBox();
    void abrirAlteracaoVencimento();

    const DocumentKind& kind_;
    QComboBox* paymentKindList_ = nullptr;
    qint64 parcelaEscolhida_ = 0;
    std::optional<InstalmentPlan> titulos_;
};
