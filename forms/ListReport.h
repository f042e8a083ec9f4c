// The list-report family: the sales, purchase, title, cash-flow and
// production lists. A filter window asks for its criterion (a period, a day, a
// month, a year, a party chosen in a grid or a list of names) and, at each
// click of "Visualizar" or "Imprimir", makes a new report window, gives it the
// criterion and the description line, then previews or prints it. The report
// window prints its title, the company header and the description line, the
// column headings on every page, one striped line per row, its summary and a
// page footer with a fixed name and a web address of the installation.
//
// Each member is small: its report window lays out its columns and fills its
// query from the criterion; its filter places the inputs it asks for and
// reads them. Values typed in the boxes are always bound as parameters.
#pragma once

#include <QDate>
#include <QPointer>
#include <span>
#include <vector>

#include "core/Periods.h"
#include "forms/ReportWindow.h"

class ComboBox;
class QButtonGroup;
class DBGrid;
class DatasetChoiceList;
class Edit;
class QCalendarWidget;
class QGridLayout;
class QLabel;
class ReportDataText;

// ---- the report window

// How a list's rows are painted: alternately white and cream from the first
// row of each preparation, or not at all.
enum class Stripes { None, CreamFirst, WhiteFirst };

// What a list report prints around its rows.
struct ListReportLayout {
    QString title;
    std::span<const ReportColumn> columns;
    Stripes stripes = Stripes::CreamFirst;
    bool description = true;  // the description line under the company header
    QString footerName;       // the page footer's fixed name; empty: no page footer
    FooterAddress footerAddress = FooterAddress::Maker;
    bool companyHeader = true;  // the company block under the title
};

class ListReportWindow : public ReportWindow {
    Q_OBJECT
  public:
    ReportBand* QRBandTitulo;
    ReportBand* QRBandDetalhe;
    ReportBand* QRBandResumo;
    ReportBand* QRBandRodape = nullptr;
    ReportLabel* lblTitulo;
    ReportLabel* txtDescricao = nullptr;

  protected:
    ListReportWindow(QObject* owner, const ListReportLayout& layout);

    // The rows the detail band prints, one line each.
    void setRows(ReportDataset* rows);
    // A text in a column that the window fills for each row (no field).
    ReportLabel* addFilledColumn(const ReportColumn& column);
    // A bold line of the summary band under the last one: the caption, and
    // right after it the value the window writes; returns the value.
    ReportLabel* addSummaryLine(const QString& caption);
    // The same with the value printed from a field of another dataset's current row.
    ReportDataText* addSummaryField(const QString& caption, ReportDataset* rows,
                                    const QString& field);

    // At the start of each preparation (preview, print, print from the
    // preview): the running totals and counters start again.
    virtual void zerarTotais() {}
    // Before each row prints, once it is painted: its computed cells and totals.
    virtual void imprimirLinha() {}
    // Before the summary prints.
    virtual void imprimirResumo() {}
    // Paints a row in its stripe; by default the band and all its texts.
    virtual void pintarLinha();

    RowStripes listras_;

  private:
    void buildTitle(const ListReportLayout& layout);
    void keepGapUnderDescription();
    void buildDetail();
    double summaryLineTop();

    CompanyHeader empresa_;
    bool companyHeader_;
    Stripes stripes_;
    int summaryLines_ = 0;
    double titleHeight_ = 0.0;
};

// ---- the filter window

// What the period boxes hold when the window shows.
enum class PeriodDefault {
    AnoAtual,  // 01/01 to 31/12 of the current year
    MesAtual,  // the first to the last day of the current month
    Hoje,      // today to today
    Amplo,     // 01/01/2000 to 31/12/2100
    Vazio,     // both blank (the opener fills them)
};

// One column of a party grid: the field, its title and the characters it
// shows (0: as the grid fits it).
struct PartyColumn {
    const char* field;
    const char* title;
    int characters = 0;
};

// The party a report is about: the current row of a data-module chain, moved
// by a read-only grid of its rows and by a list of their names; the report
// reads that row when it is built.
struct PartyChoice {
    const char* chain;        // "CLIENTE": DM->TBCLIENTE through DM->DSCLIENTE
    const char* listField;    // the names listed ("NOME"); nullptr: the grid alone
    const char* listCaption;  // "Nome: "
    std::vector<PartyColumn> columns;
};

// The month names of the month boxes, "Janeiro" first.
const QStringList& nomesDosMeses();
// The first and last day of the month named `mes` (exactly as listed) of the
// year `ano` (typed, read as an integer), as date texts. Raises
// ConversionError for a year that is no integer or a name not in the list.
PeriodTexts periodoDoMes(const QString& mes, const QString& ano);
// The first and last day of the year typed in `ano` (read as an integer).
PeriodTexts periodoDoAno(const QString& ano);

class ListReportFilter : public ReportFilterWindow {
    Q_OBJECT
  public:
    // Makes a new report window owned by this window, stores it in the
    // report's form variable, gives it the criterion typed here and opens its
    // rows. Raises ConversionError (no report made) for a box that holds no
    // date or year.
    virtual void gerar_relatorio() = 0;
    void montar_relatorio() override { gerar_relatorio(); }

    // The period.
    Edit* txtDataInicial = nullptr;
    Edit* txtDataFinal = nullptr;
    // One day and the calendar that picks it.
    Edit* txtDia = nullptr;
    QCalendarWidget* MonthCalendar1 = nullptr;
    // A month of a year, or a year.
    ComboBox* txtMes = nullptr;
    Edit* txtAno = nullptr;
    // The party: its grid and its list of names.
    DBGrid* DBGrid1 = nullptr;
    DatasetChoiceList* DBLookupComboBox1 = nullptr;

    // The boxes' dates, converted as typed dates are (ConversionError).
    QDate dataInicial() const;
    QDate dataFinal() const;
    QDate dia() const;
    // The chosen party's dataset, on the party's row.
    ClientDataset& parte() const;

  protected:
    explicit ListReportFilter(QWidget* owner);

    // Input blocks, placed one under the other in the order they are added.
    void addPeriod(PeriodDefault defaults);
    void addDay();
    void addMonthYear();
    void addYear();
    void addParty(const PartyChoice& choice);
    // A captioned box of the member's own (a list of states, a radio group).
    void addInput(const QString& caption, QWidget* box);
    void addInput(QWidget* box);
    // A captioned group of radio items, the first chosen; the chosen item's
    // position (from 0) is the group's checkedId().
    QButtonGroup* addRadioGroup(const char* name, const QString& caption, const QStringList& items);
    QWidget* inputArea() const { return inputs(); }

    // Enter or Down in the last period box clicks "Visualizar".
    void previewFromLastDate();
    // The window paints itself in the screen colour when it shows.
    void setScreenColour(bool screenColour) { screenColour_ = screenColour; }

    // Fills the defaults, opens the party's rows and shows its current name,
    // paints the screen colour when the window takes it, and puts the focus
    // in the first box.
    void FormShow() override;

  private:
    QGridLayout& grid() const;
    void fillDefaults();
    void showPartyName();
    void chooseListedParty(int position);

    PeriodDefault periodDefault_ = PeriodDefault::Vazio;
    bool screenColour_ = true;
    QString partyChain_;
    QString partyListField_;
};
