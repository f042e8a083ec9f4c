// The consult of documents with items and instalments (sales, purchases):
// the documents of a period with their two sums, the items and the
// instalments of the chosen one, the settlement of an instalment from a panel
// where the person may change its description, value and dates, and the
// deletion of a whole document. One window set by a DocumentConsultKind;
// TFConsultaVendas and TFConsultaCompras are its two configurations.
//
// Several desktops: the list is read from the database (names by join, not
// from loaded datasets); a settlement is one operation that reads the
// instalment's stored state (settleTypedTitle), so an instalment another
// desktop settled meanwhile is refused and never posted twice; a deletion is
// one operation that reads the right fresh and returns the stock relatively.
// A document whose entry has not ended is listed "NÃO CONCLUÍDA" and left out
// of the sums; one left so by a desktop that is gone can be deleted.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "core/DocumentKind.h"
#include "core/Periods.h"
#include "core/TitleSettlement.h"
#include "forms/PeriodConsult.h"
#include "platform/ui/Form.h"

class ClientDataset;
class DataSource;
class DatasetChoiceList;
class DBGrid;
class Edit;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class TDM;

// How a deletion gives back the stock the document moved.
enum class StockReturn {
    // Each item's quantity comes back against the kind's direction (a sale's
    // items go back into stock), without a movement row.
    ByItems,
    // Each of the document's movement rows of the kind's movement word (a
    // purchase's "ENTRADA" rows) is taken back, without a movement row: what
    // never entered the stock is never taken from it.
    ByMovementRows,
};

enum class DeletionResult {
    Deleted,
    // The document is no longer stored: nothing changed.
    NotFound,
    // Another desktop, still attached, is entering the document: nothing changed.
    BeingEnteredElsewhere,
};

// Deletes the document with its items and titles (settled ones too, their
// cash postings staying) and gives back its stock, in one operation; its
// movement rows stay. A document never concluded, whose desktop is gone,
// moved no stock and gives none back. After an error the document is read
// again: one no longer stored was deleted (the answer was lost on the way).
DeletionResult deleteDocument(TDM& dm, const DocumentKind& kind, StockReturn stockReturn,
                              qint64 documento);

// The list query's column SITUACAO: "NÃO CONCLUÍDA" for a document whose
// entry has not ended, empty otherwise. A kind's list query selects it.
QString situacaoDoDocumento(const DocumentKind& kind);

// A column of one of the consult's grids.
using DocumentConsultColumn = ConsultColumn;

struct DocumentConsultKind {
    const DocumentKind& document;
    QString caption;
    // The list's own dataset name ("VENDAS": TBVENDAS, DSVENDAS).
    QString listName;
    // The list's query: the header's columns and the joined names, with
    // :datainicial and :datafinal (and :parte when the party filter is on).
    std::function<QStringList(bool partyFilter)> listSql;
    // The names the query joins to the header's columns ("CLIENTES").
    QStringList joinedNames;
    std::vector<DocumentConsultColumn> columns;
    std::function<PeriodTexts(const QDate& today)> defaultPeriod;
    // The party filter's strip (the client code box, its list of names and
    // "Filtrar por Cliente"); empty chain: no party filter.
    QString partyChain{};
    QString partyNameColumn{};
    QString partyCaption{};
    QString partyFilterCaption{};
    // Captions.
    QString sumCaption;       // "Valor das Vendas: "
    QString itemsCaption;     // "ITENS DA VENDA"
    QString deleteCaption;    // "Excluir Venda"
    QString exitButtonName;   // "btnSair", "SpeedButton2"
    QString settlementPanel;  // the settlement panel's object name
    QString deleteRefusal;    // the deletion's refusal without the right
    // The deletion's refusal of a document another desktop is entering.
    QString beingEnteredRefusal;
    // The instalment's value as the settlement panel proposes it.
    std::function<QString(double valor)> proposedValue;
    // A payment below the stored value leaves a new title with the rest, and
    // the list is read again after a settlement.
    bool restRow = false;
    StockReturn stockReturn = StockReturn::ByItems;
};

inline const QString kParcelaJaQuitada = QStringLiteral("Parcela já foi quitada!");
inline const QString kParcelaQuitada = QStringLiteral("Parcela foi quitada com sucesso!");

class DocumentConsult : public Form {
    Q_OBJECT
  public:
    DocumentConsult(QWidget* owner, const DocumentConsultKind& kind);
    ~DocumentConsult() override;

    const DocumentConsultKind& kind() const { return kind_; }

    // Filter strip.
    Edit* txtDataInicial;
    Edit* txtDataFinal;
    QPushButton* btnAtualizar;
    QPushButton* SpeedButton1;  // "Imprimir"
    QPushButton* btnExcluir;
    QPushButton* btnSair;
    Edit* txtCodigoCliente = nullptr;
    DatasetChoiceList* DBLookupComboBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // "Filtrar por Cliente"
    QLabel* txtVendas;
    QLabel* txtValorVista;
    // The list, its items and its instalments.
    ClientDataset* TBLista;
    DataSource* DSLista;
    DBGrid* DBGrid1;
    ClientDataset* TBITEN;
    DataSource* DSITEN;
    DBGrid* DBGrid3;
    ClientDataset* TBPARCELA;
    DataSource* DSPARCELA;
    DBGrid* DBGrid2;
    QFrame* PanelItens;
    QFrame* PanelParcelas;
    QPushButton* btnAbrirItens;
    QPushButton* btnFecharItens;
    QPushButton* btnAbrirParcelas;
    QPushButton* btnFecharParcelas;
    QMenu* PopupMenu1;  // "Excluir"
    QMenu* PopupMenu2;  // "Quitar Parcela"
    // Settlement panel.
    QFrame* PanelBaixa;
    Edit* txtDescricao;
    Edit* txtValor;
    Edit* txtVencimento;
    Edit* txtPagamento;
    QPushButton* btnBaixar;
    QPushButton* btnCancelar;

    void btnAtualizarClick();
    void QuitarParcela1Click();
    void btnBaixarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    // "Imprimir": the window's own.
    virtual void SpeedButton1Click() = 0;

    // CODIGO of the list's current document; 0 when the list is empty.
    qint64 documentoSelecionado() const;
    // CODIGO of the instalments' current row; 0 when there is none.
    qint64 parcelaSelecionada() const;
    // The instalment the settlement panel is open for (0: none).
    qint64 parcelaEmBaixa() const { return baixando_; }

  protected:
    void FormShow() override;
    void FormClose() override;
    // After a settlement's messages (the receipt offer of sales).
    virtual void afterSettled(qint64 titulo, qint64 documento);

  private:
    QWidget* buildFilter();
    QWidget* buildParty(QWidget* parent);
    QWidget* buildSums();
    QWidget* buildDetails();
    QFrame* buildDetailPanel(const char* name, const QString& caption, DBGrid* grid,
                             QPushButton*& fechar);
    void buildSettlement();
    void buildDatasets();
    DBGrid* makeGrid(const char* name, DataSource* source,
                     const std::vector<DocumentConsultColumn>& columns);
    void connectHandlers();
    void connectKeys();
    void connectPopups();
    void connectParty();

    void openDetails();
    void showSums();
    bool partyFilterOn() const;
    void partyCodeTyped();
    void partyChosen();
    TypedSettlement typedSettlement() const;
    void showSettled(qint64 titulo, qint64 resto);

    const DocumentConsultKind& kind_;
    qint64 baixando_ = 0;
};
