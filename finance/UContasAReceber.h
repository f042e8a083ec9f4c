// The title windows: receivables (TFContasAReceber) and payables
// (TFContasAPagar) are one window set by kind. Each lists the titles of its
// table whose party exists, filtered by due-date period, party and state;
// enters titles by hand, alters them (never a settled one), settles them with
// their cash posting and deletes them, taking a settled title's own posting
// back. Every write is one operation read from the database (settleTitle,
// deleteTitle, incluirTitulo, alterarTitulo): a title another desktop settled
// meanwhile is refused, and nothing half-written stays behind. The
// receivables window also prints the sale's receipt.
#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "core/DocumentKind.h"
#include "finance/Titulos.h"
#include "platform/ui/Form.h"

class ClientDataset;
class ComboBox;
class FollowedList;
class DataSource;
class DatasetChoiceList;
class DBGrid;
class Edit;
class QAction;
class QButtonGroup;
class QFrame;
class QGridLayout;
class QMenu;
class QPushButton;

// What tells the two windows apart: tables, names, texts and the few rules
// each has of its own.
struct TitleWindowKind {
    const DocumentKind& document;
    QString caption;
    // The party: its table, the column of its name, the data module's chain,
    // the name of its boxes ("Cliente": txtCliente, txtClienteBusca...) and
    // the search box's caption and "all" text.
    QString partyTable;
    QString partyName;
    QString partyChain;
    QString partyWord;
    QString partySearchCaption;
    QString allParties;
    QString partyHeading;  // the grid's title of the party column
    QString partyNotFound;
    // The document: the word of its boxes ("Venda": txtVenda, txtDataVenda).
    QString documentWord;
    // Refusals.
    QString alterSettled;
    QString settleSettled;
    // The period report filter "Imprimir" opens: the kind and its caption.
    QString modoContas;
    QString reportCaption;
    // Receivables: the hidden menu, the receipt and Enter in the search box.
    bool receivables = false;
};

class TFContasTitulos : public Form {
    Q_OBJECT
  public:
    TFContasTitulos(QWidget* owner, const TitleWindowKind& kind);
    ~TFContasTitulos() override;

    const TitleWindowKind& kind() const { return kind_; }

    // Filter strip.
    Edit* txtDataInicial;
    Edit* txtDataFinal;
    ComboBox* txtParteBusca;  // txtClienteBusca / txtFornecedorBusca
    QButtonGroup* RGMostrar;
    Edit* txtCodigoCompra = nullptr;  // payables only
    Edit* txtCodigoCompraMateria = nullptr;
    // Buttons.
    QPushButton* btnNovoTitulo;
    QPushButton* btnAlterarTitulo;
    QPushButton* btnBaixarTitulo;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnAtualizar;
    QPushButton* btnRecibo = nullptr;  // receivables only
    QPushButton* btnSair;
    // The list (SQLCONTREC/TBCONTREC/DSCONTREC of the window's own).
    ClientDataset* TBTitulos;
    DataSource* DSTitulos;
    DBGrid* DBGrid1;
    QMenu* PopupMenu1;
    // Entry row.
    Edit* txtDescricao;
    DatasetChoiceList* txtParte;  // txtCliente / txtFornecedor
    Edit* txtValor;
    Edit* txtDocumento;  // txtVenda / txtCompra
    Edit* txtDataDocumento;
    Edit* txtVencimento;
    Edit* txtPagamento;
    ComboBox* txtEstado;
    QPushButton* btnIncluir;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    // Alteration panel.
    QFrame* Panel4;
    Edit* txtDescricao2;
    DatasetChoiceList* txtParte2;
    Edit* txtValor2;
    Edit* txtDocumento2;
    Edit* txtDataDocumento2;
    Edit* txtVencimento2;
    Edit* txtPagamento2;
    ComboBox* txtEstado2;
    QPushButton* btnSalvar2;
    QPushButton* btnCancelar2;
    // Settlement panel.
    QFrame* Panel5;
    Edit* txtDataBaixar;
    QPushButton* btnBaixar;
    QPushButton* btnCancelarBaixa;

    void btnAtualizarClick();
    void btnIncluirClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnAlterarTituloClick();
    void btnSalvar2Click();
    void btnCancelar2Click();
    void btnBaixarTituloClick();
    void btnBaixarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void btnReciboClick();

    // CODIGO of the list's current row; 0 when the list is empty.
    qint64 tituloSelecionado() const;

  protected:
    void FormShow() override;
    void FormClose() override;

  private:
    QWidget* buildFilter();
    QWidget* buildButtons();
    QWidget* buildEntry();
    void buildGrid();
    void buildAlteration();
    void buildSettlement();
    void connectHandlers();
    void connectKeys();
    void connectPopup();

    // The list read with the criteria of the boxes: whole when they changed,
    // otherwise what changed since its last read (after this desktop's
    // writes, `codes` too), the cursor staying on its row.
    void setListCriteria();
    void readListAfterChange(const QList<qint64>& codes);
    void fillPartySearch();
    void partySearchLeft();
    QString listSql() const;
    void bindListParameters();
    void closeEntry();
    void enableEntry(bool open);
    void fillAlteration();
    TituloDigitado typedAlteration() const;
    bool purchaseOfAlterationStored();
    void showSettled(qint64 titulo, qint64 documento);
    QString selectedText(const char* field) const;

    const TitleWindowKind& kind_;
    std::unique_ptr<FollowedList> lista_;
    qint64 alterando_ = 0;
    qint64 baixando_ = 0;
    qint64 baixandoDocumento_ = 0;  // the sale of the title being settled (its receipt)
};

class TFContasAReceber : public TFContasTitulos {
    Q_OBJECT
  public:
    explicit TFContasAReceber(QWidget* owner);

  protected:
    Form* formVariable() const override;
};

inline QPointer<TFContasAReceber> FContasAReceber;

const TitleWindowKind& contasAReceber();
