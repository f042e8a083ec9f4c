// The registration window: one table of the data module edited through its
// dataset chain (DM->TB<chain> / DM->DS<chain>), a data page and a search
// page, the states navegar/editar and the operations Novo, Alterar, Salvar,
// Cancelar, Excluir and Consultar, the relation checks before a deletion and
// the picker protocol. A window configures it and adds its own fields:
//
//     TFGrupo::TFGrupo(QWidget* owner) : RegistrationWindow(owner, config()) {
//         addEdit(QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"), CharCase::Upper,
//                 FieldRole::AlwaysDisabled);
//         addEdit(QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"));
//         DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"));
//     }
//
// Every handler is virtual: a window that differs overrides it and calls the
// pattern's own where it only adds steps.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"

class ClientDataset;
class DataSource;
class DBEdit;
class DBLookupComboBox;
class DBGrid;
class DBMemo;
class DBNavigator;
class QGridLayout;
class QVBoxLayout;
class QLabel;
class WrappingRow;

// What the hidden shortcuts follow: each its own button, or (cost centres,
// company) the Novo button: while Novo is enabled F1, F2, Shift+Del, F8 and F4
// act, while it is disabled F5 and Esc; F1 also needs Novo to be visible.
// None: the window has no hidden shortcut menu.
enum class ShortcutGating { EachButton, NovoButton, None };

// A table that refers to the window's table: the row cannot be deleted while
// one of its rows has `column` equal to the row's CODIGO. The label is shown
// in the list of referring tables (with its own leading separator).
// A column of a list, as wide as the wider of its title and `sample`, the
// widest text it usually holds.
struct SampledColumn {
    const char* field;
    const char* title;
    const char* sample;
};

struct RelationCheck {
    QString label;
    QString table;
    QString column;
};

// A further button of the window's column, placed after Imprimir and before
// Sair and enabled with the browsing buttons ("Vender" of a budget).
struct ExtraButton {
    const char* name;
    QString caption;
};

struct RegistrationConfig {
    QString chain;    // data-module chain key: "GRUPO" for TBGRUPO / DSGRUPO
    QString caption;  // the window's title
    QString recordPageCaption = QStringLiteral("Cadastro");
    QString searchPageCaption = QStringLiteral("Consulta");

    // Values of a new row besides CODIGO, set before the placeholder is stored.
    std::function<void(ClientDataset&)> defaults;
    // A window serving several kinds of row (withdrawals and deposits): the
    // opener's mode variable, read at each Novo, is written into this column
    // of the new row. Empty column or nullptr: nothing is written.
    QString modeColumn;
    const QString* modeValue = nullptr;
    // true: the filter an opener set on the dataset (the kind of row it
    // serves), which Novo steps aside, is on again whenever the window
    // browses; the current row stays when it passes the filter.
    bool openerFilterBack = false;

    // Column the dataset is ordered by on showing and on the search page
    // (OrdenarDataSet); empty keeps the data module's order.
    QString orderColumn;
    // Search box on the search page: case-insensitive "contains" on this
    // column; empty: the page holds the list only.
    QString searchColumn;
    QString searchCaption;                               // "NOME: "
    QString searchBoxName = QStringLiteral("txtBusca");  // "txtNome"

    // false: the window has the data page only (no TabSheet2, no DBGrid1, no
    // search box); Consultar opens `consultWindow` with the window as owner,
    // modally, and then stands on the row whose CODIGO the consult left in
    // `consultedCode` (nothing moves when there is none).
    bool searchPage = true;
    std::function<Form&(QWidget* owner)> consultWindow;
    qint64* consultedCode = nullptr;

    // Excluir: refusal without the delete right, the checks in order, the
    // refusal when a check finds rows, and whether success is announced.
    QString noRightText;
    std::vector<RelationCheck> relationChecks;
    QString relatedText;
    bool successMessage = true;
    bool deleteButton = true;  // false: btnExcluir is hidden and never enabled
    bool printButton = false;  // btnImprimir "Imprimir"; the window connects it
    // Ctrl+P (hidden item Imprimir1) clicks Imprimir while it is enabled.
    bool printShortcut = false;
    std::vector<ExtraButton> extraButtons;
    // true: the search page holds no list of the chain but what the window
    // builds on the empty TabSheet2 (a document's consult over its own query);
    // DBGrid1 and the search box are not made.
    bool ownSearchPage = false;

    ShortcutGating shortcuts = ShortcutGating::EachButton;
    // Left and Right move to the previous and next row while the navigator
    // is enabled (hidden items "Anterior1" and "Proximo1").
    bool arrowKeysBrowse = false;

    // Picker protocol: the flag the opener sets (nullptr: the window is no
    // picker, its grid only shows the data page) and the global that receives
    // the current code on a grid pick in picker mode and/or on every close.
    bool* pickerFlag = nullptr;
    qint64* pickedCode = nullptr;
    bool storeCodeOnPick = false;
    bool storeCodeOnClose = false;
};

// How a field box takes part in the states.
enum class FieldRole {
    Editable,        // enabled while editing, disabled while browsing
    AlwaysDisabled,  // never enabled (the code)
};

inline const QString kRegistroExcluido = QStringLiteral("Registro Excluído com Sucesso!");
inline const QString kConfirmaExclusao =
    QStringLiteral("Você realmente deseja excluir o registro?");
inline const QString kTabelasRelacionadas =
    QStringLiteral("Tabelas de Dados onde este item está relacionado: ");

class RegistrationWindow : public Form {
    Q_OBJECT
  public:
    RegistrationWindow(QWidget* owner, RegistrationConfig config);
    ~RegistrationWindow() override;

    PageControl* PageControl1;
    QWidget* TabSheet1;            // "Cadastro": fields, buttons, navigator
    QWidget* TabSheet2 = nullptr;  // "Consulta": search box and list (with a search page)
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnConsultar;
    QPushButton* btnImprimir = nullptr;  // only with config.printButton
    QPushButton* btnSair;
    DBNavigator* DBNavigator1;
    QLabel* lblBusca = nullptr;  // only with a search box
    Edit* txtBusca = nullptr;    // named config.searchBoxName
    DBGrid* DBGrid1 = nullptr;   // with a search page

    const RegistrationConfig& config() const { return config_; }
    // A button of config.extraButtons by name; nullptr for another name.
    QPushButton* extraButton(const char* name) const;
    ClientDataset& dataset() const;
    DataSource* dataSource() const;
    // Set by Novo, cleared by Alterar; Cancelar reads it.
    bool novoRegistro() const { return novoRegistro_; }
    // CODIGO of the placeholder row Novo stored and Salvar has not kept yet;
    // 0 otherwise. Cancelar deletes this row and no other.
    qint64 placeholderCode() const { return placeholderCode_; }
    // CODIGO of the current row; 0 when the dataset is empty.
    qint64 currentCode() const;

    virtual void navegar();
    virtual void editar();

    virtual void btnNovoClick();
    virtual void btnAlterarClick();
    virtual void btnSalvarClick();
    virtual void btnCancelarClick();
    virtual void btnExcluirClick();
    virtual void btnConsultarClick();
    virtual void btnSairClick();
    // Double-click in the list; Enter in the list does the same unless a
    // window overrides DBGrid1Enter.
    virtual void DBGrid1DblClick();
    virtual void DBGrid1Enter();
    // Every change of the search box's text.
    virtual void searchTextChanged(const QString& text);

    // The labels of the relation checks that find a row referring to `code`,
    // joined as they are shown.
    QString relatedTables(qint64 code) const;

  protected:
    // Building the data page: the fields sit in a grid of caption and box rows.
    QGridLayout* fieldsLayout() const { return fields_; }
    QWidget* fieldsArea() const { return fieldsArea_; }
    // A data-aware edit box of the table, named DBEdit1, DBEdit2… in the
    // order made, taking part in the states as its role says; the window
    // places it.
    DBEdit* makeEdit(const QString& column, CharCase charCase = CharCase::Upper,
                     FieldRole role = FieldRole::Editable);
    // A captioned data-aware edit box of the table in the next row.
    DBEdit* addEdit(const QString& caption, const QString& column,
                    CharCase charCase = CharCase::Upper, FieldRole role = FieldRole::Editable);
    // The same, named as the window's handlers know it.
    DBEdit* addEdit(const char* name, const QString& caption, const QString& column,
                    CharCase charCase = CharCase::Upper, FieldRole role = FieldRole::Editable);
    // A list bound to `column` of the table's row, choosing a row of `list`
    // by its CODIGO and showing its `listField`, `listCharacters` wide at the
    // least, taking part in the states; the window places it.
    DBLookupComboBox* makeLookup(const char* name, const QString& column, DataSource* list,
                                 const QString& listField, int listCharacters);
    // The observation box of the table's memo column, named DBMemo1, `height`
    // pixels high, taking part in the states; the window places it.
    DBMemo* makeMemo(const QString& column, int height);
    // A captioned row of one data control that takes part in the states.
    void addDataRow(const QString& caption, QWidget* control);
    // A captioned row of several widgets (a code box, its lookup, a button).
    // Captions between them go with the boxes after them, and the row goes on
    // in a second line there where the window would not fit its screen.
    void addRow(const QString& caption, const std::vector<QWidget*>& widgets);
    // A captioned row of short boxes (with the captions of the boxes after
    // the first between them), kept to the left.
    void addLine(const QString& caption, const std::vector<QWidget*>& widgets);
    // Controls the states enable and disable (addEdit registers its boxes).
    void addDataControl(QWidget* control);
    // The table's rows listed below the record page (read-only, whole rows
    // selected), named DBGrid2, taking the free height, every column shown
    // whole.
    DBGrid* addRowsList(const std::vector<SampledColumn>& columns);
    // The fields' area takes the page's free height (a window with a grid
    // among its fields); by default the room is left below the fields.
    void letFieldsTakeTheHeight();
    // The box that takes the focus when editing starts (default: the first
    // editable data control).
    void setFirstField(QWidget* field) { firstField_ = field; }

    // Page changes: the search page saves a pending edit, orders the dataset
    // and focuses the search box; the data page switches the filter off and
    // locates the current row again.
    virtual void searchPageShown();
    virtual void recordPageShown();
    // Goes to the data page, where Novo and Alterar edit (a window that hides
    // the data page's tab shows it first).
    virtual void showRecordPage();

    // Salvar's write of the edited row (applyKeepingTyped); a window that
    // stores more with the row in the same operation overrides it.
    virtual void saveRow();

    // Without a search page: the consult window, then the row of the code it left.
    void openConsultWindow();

    // Show: screen colour, ordering, browsing state. Close (after a pending
    // edit was cancelled): the picked code, then the filter off.
    void FormShow() override;
    void FormClose() override;

    // Switches the search filter off (the current row stays the same).
    void switchFilterOff();
    void switchOpenerFilterOn();
    void orderDataset();
    // The delete right of the signed-in user, read now.
    bool mayDelete() const;
    // Stores a new row with a fresh code and the defaults at once; returns the code.
    qint64 storePlaceholder();
    // The search text and any dataset filter are switched off.
    void stepFilterAside();
    // Deletes the current row in the database; with no row left, Alterar and
    // Excluir are disabled at once.
    void deleteCurrentRow();
    // Deletes the stored row of `code` (the current row when Excluir runs, the
    // placeholder when Cancelar runs) and the dataset follows. A window whose
    // row owns other rows (a document's lines) overrides it to delete them
    // with it in one operation.
    virtual void deleteRow(qint64 code);

  private:
    void buildWindow();
    QWidget* buildRecordPage();
    WrappingRow* addBoxesRow(const QString& caption, const std::vector<QWidget*>& widgets);
    QWidget* buildSearchPage();
    void connectHandlers();
    void installShortcuts();
    void installArrowKeys();
    void runGated(bool novoEnabled, void (RegistrationWindow::*handler)());
    bool gateOpen(bool novoEnabled, void (RegistrationWindow::*handler)()) const;
    void setDataControlsEnabled(bool enabled);
    void setBrowsingButtons(bool browsing);
    void pageChanged(int index);
    void deletePlaceholder(qint64 code);

    RegistrationConfig config_;
    ClientDataset* dataset_;
    DataSource* dataSource_;
    QWidget* fieldsArea_ = nullptr;
    QGridLayout* fields_ = nullptr;
    QVBoxLayout* leftColumn_ = nullptr;
    std::vector<QPointer<QWidget>> dataControls_;
    std::vector<QPushButton*> extraButtons_;
    QPointer<QWidget> firstField_;
    int editCount_ = 0;
    bool novoRegistro_ = false;
    qint64 placeholderCode_ = 0;
};
