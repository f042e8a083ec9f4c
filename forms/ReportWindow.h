// The report-window pattern: a filter window builds a report window's query
// (montar_relatorio) and previews it, prints it or exports its rows to a new
// spreadsheet; the report carries the company header, striped rows and the
// version footer.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <span>
#include <stdexcept>

#include "platform/report/Report.h"
#include "platform/ui/Form.h"

class ClientDataset;
class QHBoxLayout;
class QPushButton;

inline const QColor clCream{255, 251, 240};

// The money picture of documents, title reports and sales reports (a zero
// prints "R$,00").
inline const QString kMoneyPictureDocuments = QStringLiteral("R$###,###,##0.00");

// White and cream rows, alternating across page breaks; restarted by the title band.
// Arial of `points`, bold when asked: the font the reports print in.
QFont reportFont(double points, bool bold = false);
// A fixed text of `band` in `font`.
ReportLabel* addReportText(ReportBand& band, const QRectF& frame, const QString& text,
                           const QFont& font);

class RowStripes {
  public:
    void restart(bool firstWhite) { white_ = firstWhite; }
    // Paints the band and its texts in the colour of this row, then flips.
    void paint(ReportBand& band);
    // Paints the band and only the given cells, then flips: a list whose other
    // cells keep their own colour.
    void paint(ReportBand& band, std::span<ReportElement* const> cells);

  private:
    bool white_ = true;
};

// "Empresa: ", "Endereço: ", "Cidade: ", "Estado: ", "CNPJ: " with the current
// row of DM.TBEMPRESA, and its logo stretched into a square at the top right.
class CompanyHeader {
  public:
    // Lays the block out on the band from `top`; returns where it ends.
    double build(ReportBand& band, double top);
    // Copies the company's current row into the block.
    void fill();

    ReportLabel* RAZAO_SOCIAL = nullptr;
    ReportLabel* ENDERECO = nullptr;
    ReportLabel* CIDADE = nullptr;
    ReportLabel* UF = nullptr;
    ReportLabel* CNPJ = nullptr;
    ReportPicture* LOGO = nullptr;
};

// The page footer: "Merivox " and the database version on the left, the
// support web address (an installation setting) on the right.
class VersionFooter {
  public:
    void build(ReportBand& band);
    void fill();

    ReportLabel* Versao = nullptr;
    ReportLabel* Site = nullptr;
};

// The web address of the installation a named page footer shows: the maker's
// (sales, purchase and production lists) or the support one (title and cash
// reports, the supplier list).
enum class FooterAddress { Maker, Support };

// One column of a list report: its heading and, when it prints a field of
// the report's rows as it stands, that field; positions in report units. A
// stretching column wraps a long text and its row grows to hold every line;
// any other text longer than its column is cut.
struct ReportColumn {
    const char* heading;
    const char* field;  // nullptr: the window fills the column itself
    double left;
    double width;
    bool stretch = false;
    Qt::Alignment alignment = Qt::AlignLeft;  // of the heading and the texts alike
};

// The height of one printed line of a list.
inline constexpr double kReportLineHeight = 16.0;

// A report window: never shown itself, it carries the report QuickRep1.
class ReportWindow : public QObject {
    Q_OBJECT
  public:
    explicit ReportWindow(QObject* owner);

    Report* QuickRep1;

  protected:
    // A centred bold title at the top of a band; returns its bottom.
    double addTitle(ReportBand& band, const QString& title);
    QFont textFont(double points, bool bold = false) const;
    // The columns' bold headings across `band` at `top`; returns their bottom.
    double addColumnHeadings(ReportBand& band, double top, std::span<const ReportColumn> columns,
                             double points = 8);
    // A column-header band holding the columns' headings: it prints under the
    // title and again at the top of every following page.
    ReportBand* addColumnHeader(std::span<const ReportColumn> columns, double points = 8);
    // A data text, named after its field, for each column that has a field.
    void addColumnFields(ReportBand& detail, std::span<const ReportColumn> columns,
                         double points = 8);
    // A page-footer band with a fixed name on the left ("Nerabel") and the
    // installation's web address on the right, read each time a page prints.
    ReportBand* addNameFooter(const QString& name, FooterAddress address);
};

// The filter window of a report: its inputs, then "Visualizar", "Imprimir",
// "Gerar em Excel" (when the report exports) and "Sair".
class ReportFilterWindow : public Form {
    Q_OBJECT
  public:
    ReportFilterWindow(QWidget* owner, bool exports);

    // Builds a new report window with the filter's criteria and opens its query.
    virtual void montar_relatorio() = 0;

    void btnVisualizarClick();
    void btnImprimirClick();
    void btnExcelClick();
    void btnSairClick();

    QPushButton* btnVisualizar;
    QPushButton* btnImprimir;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnSair;

  protected:
    // The report the last montar_relatorio built.
    virtual Report& builtReport() = 0;
    // The rows the spreadsheet gets and the spreadsheet's title.
    virtual ClientDataset& exportDataset() {
        throw std::logic_error("this report does not export");
    }
    virtual QString exportTitle() const { return QString(); }
    // False when the filter's criteria are refused (the window has told the
    // person why): nothing is built, previewed, printed or exported.
    virtual bool criteriaAccepted() { return true; }
    // Runs once Visualizar, Imprimir or Gerar em Excel has done its work (the
    // preview closed, the pages sent, the spreadsheet opened).
    virtual void reportActionDone() {}

    // Where the filter's inputs go, above the buttons.
    QWidget* inputs() const { return inputs_; }
    // A button of the filter's own, after the others.
    QPushButton* addButton(const char* name, const QString& caption);

  private:
    QWidget* inputs_;
    QHBoxLayout* buttons_;
};
