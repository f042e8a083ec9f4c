// The period consult: a read-only list of the rows of one table within a
// period, read by the window's own query, from which the person picks one.
// Two masked date boxes open on a default period; "Atualizar" reads the list
// again (Enter or Down in the end date does too); Enter or a double-click in
// the list closes the window, Backspace there goes back to the start date.
// Every close leaves the CODIGO of the list's current row in the opener's
// global (0 when the list is empty). A date that cannot be read is reported
// and leaves the list as it was. The opener sets the caption.
//
// A window configures it and may add its own controls to the period row:
//
//     class TFConsultaX : public PeriodConsult {
//         TFConsultaX(QWidget* owner) : PeriodConsult(owner, config()) {}
//     };
#pragma once

#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/Periods.h"
#include "platform/data/FieldDef.h"
#include "platform/ui/Form.h"

class ClientDataset;
class DataSource;
class DBGrid;
class Edit;
class QHBoxLayout;

// A column of the list and the widest text it usually holds, which sets its width.
struct ConsultColumn {
    QString field;
    QString title;
    QString sample;
};

struct PeriodConsultConfig {
    QString caption;
    // The list's names: "MOVMATERIA" gives QMOVMATERIA / TBMOVMATERIA / DSMOVMATERIA.
    QString listName;
    QString periodCaption = QStringLiteral("Período de ");
    QString periodSeparator = QStringLiteral(" a ");
    // The period the boxes hold when the window shows.
    std::function<PeriodTexts(const QDate& today)> defaultPeriod;
    // The query, with the parameters :datainicial and :datafinal; rebuilt at
    // each refresh (a window's own choices may change it).
    std::function<QStringList()> sql;
    // Sets the query's parameters besides the period.
    std::function<void(ClientDataset& list)> bindParameters;
    // The list's fields (empty: one per column of the result).
    std::vector<FieldDef> fields;
    std::vector<ConsultColumn> columns;
    // Receives the CODIGO of the list's current row on every close.
    qint64* pickedCode = nullptr;
    bool maximized = false;
    // Showing reads the list at once (false: only "Atualizar" reads it).
    bool refreshOnShow = true;
    // The object name of the "Sair" button ("SpeedButton2" in some windows).
    QString exitButtonName = QStringLiteral("btnSair");
};

// From `dias` days before today to today.
PeriodTexts periodoUltimosDias(const QDate& today, int dias);

class PeriodConsult : public Form {
    Q_OBJECT
  public:
    PeriodConsult(QWidget* owner, PeriodConsultConfig config);
    ~PeriodConsult() override;

    Edit* txtDataInicial;
    Edit* txtDataFinal;
    QPushButton* btnAtualizar;
    QPushButton* btnSair;
    DBGrid* DBGrid1;

    const PeriodConsultConfig& config() const { return config_; }
    // The window's own list (TB<listName>) and its data source (DS<listName>).
    ClientDataset& list() const { return *list_; }
    DataSource* listSource() const { return listSource_; }
    // CODIGO of the list's current row; 0 when the list is empty or closed.
    qint64 currentCode() const;

    virtual void btnAtualizarClick();
    void btnSairClick();
    void DBGrid1DblClick();

  protected:
    // The row of the period boxes and buttons, for a window's own controls.
    QHBoxLayout* periodRow() const { return periodRow_; }

    void FormShow() override;
    void FormClose() override;

  private:
    void buildWindow();
    QWidget* buildPeriod();
    void buildGrid();
    void connectHandlers();

    PeriodConsultConfig config_;
    ClientDataset* list_;
    DataSource* listSource_;
    QHBoxLayout* periodRow_ = nullptr;
};
