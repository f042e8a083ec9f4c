// The entry window of a document with items and instalments (a sale, a
// purchase), on the header row its opener stored and left in edit in the
// data module (DM->TB + the kind's header chain). The window places the
// items ("Incluir Item" stores a placeholder row at once, "Salvar Item" makes
// it an item of the document), the payment terms with the "PARCELAS" panel,
// the totals and discounts, and the two buttons that end it: the conclusion
// (one operation, see DocumentEntry) and the cancellation, which any close
// before a conclusion also runs, and which leaves nothing of the document.
//
// Refused: an item without a stored product ("Informe o produto!"), beyond
// the stock when the stock check is on, or without a quantity; a conclusion
// with a note number another document holds, without items or without the
// party. A conclusion that fails stores nothing, is shown once and leaves
// the window open on the unconcluded document; one found stored after its
// error (the answer lost on the way) ends as a conclusion does, and so does
// a cancellation of a document found concluded.
//
// A kind's window derives from this one: it gives its header panel
// (setHeaderPanel), its captions and texts (EntryWindowConfig) and, through
// the virtual steps, what only it does (a sale's credit question and print
// offer, the rights on its pickers).
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/DocumentEntry.h"
#include "core/DocumentKind.h"
#include "platform/ui/Form.h"

class ClientDataset;
class DataSource;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class Edit;
class ParcelasPanel;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;
class WrappingRow;

// What differs between the kinds' windows besides the DocumentKind.
struct EntryWindowConfig {
    QString caption;         // "Nerabel - Nova Venda"
    QString itemsCaption;    // "ITENS DA VENDA"
    QString concludeButton;  // "Concluir Venda (F5)"
    QString cancelButton;    // "Cancelar Venda (ESC)"
    QString noItems;         // the conclusion without items
    QString partyMissing;    // the conclusion without the party
    QString concluded;       // shown once the document is stored
    QString duplicateNote;   // "Nota já foi lançada!"; empty: note numbers may repeat
    QString partyChain;      // the parties' chain in the data module: "CLIENTE"
    QString precoOfertado = QStringLiteral("PRECO_VENDA");  // the product's price an item takes
    QString paymentKindCaption = QStringLiteral("FORMA DE PAGAMENTO");
    // The stock check of "Salvar Item" (exits only) and the cash and change
    // boxes (DINHEIRO, TROCO) of the header.
    bool stockCheck = true;
    bool cashAndChange = true;
    // "Salvar Item" of an item without a stored product; empty: refused silently.
    QString productMissing = QStringLiteral("Informe o produto!");
    // Shown for each item whose product is gone, at the conclusion; empty:
    // the message naming the product (produtoNaoCadastrado).
    QString productGone;
    // A discount in money over a gross total of 0; empty: the percentage becomes 0.
    QString discountWithoutTotal =
        QStringLiteral("Divisão por zero: informe os itens antes do desconto em reais.");
    // The hidden shortcuts F5 (conclude) and Esc (cancel).
    bool shortcuts = true;
    // The quantity a new item starts with (0: none).
    double startQuantity = 0;
    // The conclusion plans the titles again whatever the panel keeps
    // (otherwise only titles of another total or count, or of a cash kind).
    bool titlesWrittenAtConclusion = false;
    // A document of total 0 (an item given away, a discount of 100 %) concludes: the
    // generation's "Valor total igual a zero!" is shown, and the conclusion stores the
    // stock and its movements with no title (those of an earlier total go) and no cash
    // posting. Otherwise such a document is refused like any other refused plan.
    bool concludesWithZeroTotal = false;
};

// The message of an item whose product is no longer stored, at the conclusion.
QString produtoNaoCadastrado(const QVariant& produto);

class DocumentEntryWindow : public Form {
    Q_OBJECT
  public:
    DocumentEntryWindow(QWidget* owner, const DocumentKind& kind, EntryWindowConfig config);
    ~DocumentEntryWindow() override;

    const DocumentKind& kind() const { return kind_; }
    DocumentEntry& entry() { return entry_; }
    // The header row in the data module.
    ClientDataset& header() const;
    qint64 documento() const;

    // Items.
    QPushButton* btnNovoIten;
    QPushButton* btnSalvarIten;
    QPushButton* btnCancelarIten;
    QPushButton* btnExcluir;
    Edit* Edit3;                          // barcode
    DBEdit* DBEdit13;                     // PRODUTO (code)
    DBLookupComboBox* DBLookupComboBox3;  // PRODUTO by DESCRICAO
    QPushButton* btnProduto;
    DBEdit* DBEdit14;  // PRECO_UNIT
    DBEdit* DBEdit15;  // QUANTIDADE
    DBEdit* DBEdit11;  // VALORSUBTOTAL
    ClientDataset* TBITEN;
    DataSource* DSITEN;
    DBGrid* DBGrid2;
    QMenu* PopupMenu2;
    QAction* Excluir1;

    // Payment terms and instalments.
    DBComboBox* DBComboBox1;  // TIPO
    DBEdit* DBEdit5;          // NR_PREST
    DBEdit* DBEdit6;          // DIA_VENC
    DBEdit* DBEdit7;          // VALOR_ENTRADA
    ParcelasPanel* parcelas;

    // Totals.
    DBEdit* DBEdit16;        // TOTAL_BRUTO
    DBEdit* DBEdit12;        // DESCONTO_PORC
    DBEdit* DBEdit8;         // VALOR_DESCONTOS
    DBEdit* DBEditDinheiro;  // DINHEIRO (nullptr without cash and change)
    DBEdit* DBEditTroco;     // TROCO
    DBEdit* DBEdit10;        // VALOR_TOTAL
    QPushButton* btnConcluir;
    QPushButton* btnCancelar;

    void navegar();
    void editar();
    void btnNovoItenClick();
    void btnSalvarItenClick();
    void btnCancelarItenClick();
    void btnExcluirClick();
    void btnProdutoClick();
    void btnConcluirClick();
    void btnCancelarClick();
    void Edit3Exit();
    void DBEdit13Exit();
    void DBLookupComboBox3Exit();
    void DBLookupComboBox3Click();
    void calcularSubtotal();
    void DBEdit12Exit();
    void DBEdit8Exit();
    void DinheiroExit();
    // Reads the document's items again.
    void reabrirItens();
    // The open item row that is still a placeholder (0: none).
    qint64 placeholder() const { return placeholder_; }

  protected:
    // Places the kind's header panel above the items.
    void setHeaderPanel(QWidget* panel);
    // A data-aware box of the header row.
    DBEdit* makeHeaderEdit(const char* name, const QString& column);
    DBLookupComboBox* makeLookup(const char* name, DataSource* source, const QString& column,
                                 DataSource* list, const QString& listField);

    // Boxes of a code and picker buttons, at their fixed widths.
    static void setCodeWidth(QWidget* box);
    static void setPickerWidth(QPushButton* picker);
    // A row of captions each followed by its boxes; the lists take the free width.
    static QHBoxLayout* captionedRow(
        QWidget* parent, const std::vector<std::pair<QString, std::vector<QWidget*>>>& groups);

    void FormShow() override;
    void FormClose() override;

    // ---- The kind's steps.
    // On showing, after the item placeholder: the header's own defaults.
    virtual void prepareHeader() {}
    // Whether the person may pick registrations (the product picker at item entry).
    virtual bool mayPick() const { return true; }
    // The box the party is typed in, focused when it is missing.
    virtual QWidget* partyBox() const = 0;
    // The box focused on showing.
    virtual QWidget* firstBox() const = 0;
    // After the instalments are up to date (the panel keeps those the
    // conclusion stores): false stops the conclusion.
    virtual bool approve() { return true; }
    // After the window closed on a stored document.
    virtual void afterConclusion(qint64 /*documento*/) {}
    // After "Salvar Item" stored an item of the product at this unit price.
    virtual void afterItemSaved(qint64 /*produto*/, double /*precoUnitario*/) {}

  private:
    void buildWindow();
    WrappingRow* captionedBoxes();
    QWidget* buildItems();
    QWidget* buildItemLine();
    void buildItemGrid();
    QWidget* buildTerms();
    QWidget* buildTotals();
    QWidget* buildButtons();
    DBEdit* makeItemEdit(const char* name, const QString& column);
    void connectHandlers();
    void connectItemHandlers();
    void connectTotalHandlers();
    void installShortcuts();
    void setItemControlsEnabled(bool entry);

    ClientDataset& itemRow() const;
    bool itemEditing() const;
    void takeProduct(qint64 produto);
    void takePrice();
    bool itemRefused();
    void recalcularTotais(double totalBruto);
    void emptyToZero(const QString& column);

    bool conclusionRefused();
    bool planTitles(std::optional<InstalmentPlan>& titulos);
    InstalmentPlan withoutTitles(const PaymentTerms& terms);
    std::vector<EntryItem> itemsToMove();
    DocumentConclusion conclusion(std::vector<EntryItem> itens,
                                  std::optional<InstalmentPlan> titulos);
    void finish(qint64 concluido);

    const DocumentKind& kind_;
    EntryWindowConfig config_;
    DocumentEntry entry_;
    QVBoxLayout* layout_ = nullptr;
    qint64 placeholder_ = 0;
    std::vector<QWidget*> itemControls_;
};
