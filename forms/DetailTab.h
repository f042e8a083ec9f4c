// The detail tab: the rows of a table that belong to one header row (the items
// of a production order, its raw materials, its employees; the items of a
// raw-material purchase), listed in a grid and edited one at a time with the
// tab's own Novo, Alterar, Salvar, Cancelar and Excluir and its own states.
//
// Rows change only while the header is in edit: Novo, Alterar and Excluir
// refuse with the tab's message otherwise. Every change is written through
// the data module's chain of the table (DM->TB<chain>): Novo stores a
// placeholder row at once with a fresh code (appendWithNewCode) and the
// header's code, so that two desktops never share a code; Alterar and Excluir
// act on the data-module row whose CODIGO is that of the grid's current row,
// never on the grid's own copy. After each change the window's lists are read
// again (`afterChange`). The grid shows the tab's own list, only the header's
// rows, read from the database when the header row changes.
//
// A window builds one tab per table, places its boxes in `boxes()`, and
// gives what differs as hooks: what Salvar writes with the row (a pull of
// other rows and their stock in one operation), what Excluir takes back.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/data/FieldDef.h"

class ClientDataset;
class DataSource;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class Form;
class QLineEdit;
class QVBoxLayout;
class WrappingRow;

// Object names of the tab's buttons (the window's handlers know them so).
struct DetailTabButtons {
    const char* novo;      // "btnNovoItem"
    const char* alterar;   // "btnAlterarItem"
    const char* salvar;    // "btnSalvarItem"
    const char* cancelar;  // "btnCancelarItem"
    const char* excluir;   // "btnExcluirItem"
};

// What Excluir asks of the signed-in user's delete right (read fresh).
enum class DetailDeleteRight {
    NotAsked,  // anyone deletes
    Silent,    // without the right Excluir does nothing and says nothing
    Refused,   // without the right Excluir shows `noRightText`
};

struct DetailTabConfig {
    QString objectName;    // "TabSheet1"
    QString caption;       // "Produtos a Serem Produzidos"
    QString chain;         // data-module chain of the rows: "ITEMOP"
    QString masterChain;   // data-module chain of the header: "ORDEM_PRODUCAO"
    QString masterColumn;  // the rows' column holding the header's CODIGO
    QString listName;      // the tab's own list: "TBITEMOP"
    // Extra fields of the tab's list (lookups shown in the grid).
    std::vector<FieldDef> listLookups;
    DetailTabButtons buttons;
    QString sinkName;  // the tab's focus sink: "Edit2"
    // Shown when Novo, Alterar or Excluir is pressed while the header is
    // not in edit; the header's state is asked through `headerEditing`.
    QString novoRefusal;
    QString alterarRefusal;
    QString excluirRefusal;
    std::function<bool()> headerEditing;
    // A new row that cannot be found right after its insert: this text is
    // shown and the program ends (the database went away under it).
    QString internalError;
    // Values of a new row besides CODIGO and the header's code.
    std::function<void(ClientDataset&)> defaults;
    DetailDeleteRight deleteRight = DetailDeleteRight::NotAsked;
    QString noRightText;
    // false: the tab only lists its rows; its buttons are hidden and never
    // enabled.
    bool editable = true;
};

inline const QString kConfirmaExclusaoDetalhe =
    QStringLiteral("Você realmente deseja excluir o registro?");

class DetailTab : public QWidget {
    Q_OBJECT
  public:
    DetailTab(Form& window, DetailTabConfig config);
    ~DetailTab() override;

    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    DBGrid* grid;
    ClientDataset* list;     // the tab's own list: the header's rows
    DataSource* listSource;  // the list's data source (the grid's)

    const DetailTabConfig& config() const { return config_; }
    // The data module's chain of the rows, and its data source (the boxes').
    ClientDataset& rows() const;
    DataSource* rowsSource() const;
    // CODIGO of the header row the tab belongs to (0 without one).
    qint64 headerCode() const;

    // Where the window places the tab's boxes, above the buttons' row (and
    // the parent it makes them with).
    WrappingRow* boxes() const { return boxes_; }
    // A box bound to `column` of the tab's rows, `characters` wide; the
    // window places it (placeBoxes).
    DBEdit* makeEdit(const char* name, const QString& column, int characters);
    // A list bound to `column` of the tab's rows, choosing a row of `list` by
    // its CODIGO and showing its `listField`, `listCharacters` wide;
    // Backspace goes back to the box before it. The window places it.
    DBLookupComboBox* makeLookup(const char* name, const QString& column, DataSource* list,
                                 const QString& listField, int listCharacters);
    // A control of the boxes' row, under its caption; `stretch` as a box
    // layout's, for the free width.
    struct PlacedBox {
        QWidget* control;
        QString caption;
        int stretch = 0;
    };
    // One row of controls with their captions above them, left to right, each
    // taking part in the tab's states; a control without a caption (a picker
    // button) stays beside the one before it. The second control (the list)
    // takes the free width. The row goes on in a second line where the
    // window would not fit its screen.
    void placeBoxes(const std::vector<PlacedBox>& controls);
    // A further button of the tab, after Excluir (enabled while browsing).
    QPushButton* addButton(const char* name, const QString& caption);
    // Controls the states enable while the row is in edit.
    void addDataControl(QWidget* control);
    // The box that takes the focus when editing starts.
    void setFirstField(QWidget* field) { firstField_ = field; }

    // Whether the row in edit was made by Novo (until the next Novo or Alterar).
    bool novo() const { return novo_; }
    bool editing() const;

    // editar_*: boxes and Salvar/Cancelar enabled, the others disabled.
    // navegar_*: the opposite.
    void editar();
    void navegar();

    // The tab's operations. Each raises what the database raises; a refused
    // save leaves the row in edit with what was typed.
    void novoClick();
    void alterarClick();
    void salvarClick();
    void cancelarClick();
    void excluirClick();

    // Hooks of the window.
    // Writes the row in edit (default: applied as typed). `novo`: made by Novo.
    std::function<void(bool novo)> saveRow;
    // Deletes the data-module row the cursor stands on, with what it takes
    // back (default: the row alone).
    std::function<void()> deleteRow;
    // Runs after every Salvar, Excluir and Cancelar: the window's lists again,
    // its totals (default: the tab's own list again).
    std::function<void()> afterChange;
    // Runs after Excluir whether or not a row was deleted (the totals).
    std::function<void()> afterExcluir;

    // Moves the data-module row to the grid's current row; false when the
    // list is empty or the row is gone.
    bool locateCurrent();
    // The list read again from the database for the current header row.
    void reopen();

  private:
    void buildTab();
    QWidget* buildButtons();
    void connectHandlers();
    bool refusedOutsideEdit(const QString& refusal) const;
    bool mayDelete() const;
    void setControlsEnabled(bool enabled);
    void storeNewRow();
    void changed();

    Form& window_;
    DetailTabConfig config_;
    ClientDataset* rows_;
    DataSource* rowsSource_;
    DataSource* masterSource_;
    WrappingRow* boxes_ = nullptr;
    QVBoxLayout* buttonColumn_ = nullptr;
    QLineEdit* sink_ = nullptr;
    std::vector<QPointer<QWidget>> dataControls_;
    std::vector<QPushButton*> browseButtons_;
    QPointer<QWidget> firstField_;
    bool novo_ = false;
};
