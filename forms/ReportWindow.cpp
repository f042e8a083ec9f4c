/*
 * Builds the shared pieces of the list reports and of their filter windows. The company header and
 * the version footer are laid out once with build and later filled from the data module's tables;
 * fill writes through the pointers that build sets, so build must come first. RowStripes carries
 * one flag across calls, which makes consecutive rows alternate. ReportWindow owns an A4 report
 * with 10 mm margins, and it adds column-header bands and named page-footer bands laid out from
 * ReportColumn tables. Each report button of ReportFilterWindow checks the criteria, calls
 * montar_relatorio, acts on the result and then calls reportActionDone.
 */
#include "forms/ReportWindow.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "platform/report/SpreadsheetWriter.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Handlers.h"

namespace {

constexpr double kLineHeight = 16.0;
constexpr double kValueLeft = 70.0;
// The side of the square logo box at the top right, and so the least height of the company block.
constexpr double kLogoSide = 80.0;
// Space between the column headings and the first row.
constexpr double kHeaderGap = 2.0;
constexpr double kFooterHeight = 20.0;

}  // namespace

QFont reportFont(double points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

ReportLabel* addReportText(ReportBand& band, const QRectF& frame, const QString& text,
                           const QFont& font) {
    ReportLabel* label = band.addLabel(frame, text);
    label->setFont(font);
    return label;
}

void RowStripes::paint(ReportBand& band) {
    // The flag flips on every call, so restart(true) followed by three rows paints them white,
    // cream and white.
    band.paintRow(white_ ? QColor(Qt::white) : clCream);
    white_ = !white_;
}

void RowStripes::paint(ReportBand& band, std::span<ReportElement* const> cells) {
    // Only the band and the listed cells get the colour; any other cell keeps the colour it
    // already has.
    const QColor colour = white_ ? QColor(Qt::white) : clCream;
    band.setColor(colour);
    for (ReportElement* cell : cells) {
        cell->setColor(colour);
    }
    white_ = !white_;
}

double CompanyHeader::build(ReportBand& band, double top) {
    const QStringList captions = {QStringLiteral("Empresa: "), QStringLiteral("Endereço: "),
                                  QStringLiteral("Cidade: "), QStringLiteral("Estado: "),
                                  QStringLiteral("CNPJ: ")};
    std::vector<ReportLabel*> values;
    // This leaves the captions' 70 units on the left, the logo on the right and a 10-unit gap. For
    // example, a band 700 wide gives 700 - 70 - 80 - 10 = 540.
    const double valueWidth = band.Width() - kValueLeft - kLogoSide - 10.0;
    for (int line = 0; line < captions.size(); ++line) {
        // Each caption line sits 16 units below the previous one, so the five lines span top to
        // top + 80.
        const double y = top + line * kLineHeight;
        band.addLabel(QRectF(0, y, kValueLeft, kLineHeight), captions.at(line))
            ->setFont(reportFont(9, true));
        ReportLabel* value =
            band.addLabel(QRectF(kValueLeft, y, valueWidth, kLineHeight), QString());
        value->setFont(reportFont(9, false));
        values.push_back(value);
    }
    // The order of the values follows the order of the captions: firm name, address, city, state
    // and CNPJ.
    RAZAO_SOCIAL = values[0];
    ENDERECO = values[1];
    CIDADE = values[2];
    UF = values[3];
    CNPJ = values[4];
    LOGO = band.addPicture(QRectF(band.Width() - kLogoSide, top, kLogoSide, kLogoSide));
    // The block ends below the taller of the text lines (5 × 16 = 80) and the logo (80), so with
    // these constants it ends at top + 80.
    return top + qMax(captions.size() * kLineHeight, kLogoSide);
}

void CompanyHeader::fill() {
    // The table is opened only if it is closed, and the header shows whichever row is current.
    ClientDataset& company = *DM->TBEMPRESA;
    if (!company.Active()) {
        company.Open();
    }
    RAZAO_SOCIAL->setCaption(company.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString());
    ENDERECO->setCaption(company.FieldByName(QStringLiteral("ENDERECO")).AsString());
    CIDADE->setCaption(company.FieldByName(QStringLiteral("CIDADE")).AsString());
    UF->setCaption(company.FieldByName(QStringLiteral("UF")).AsString());
    CNPJ->setCaption(company.FieldByName(QStringLiteral("CNPJ")).AsString());
    // The logo is decoded from the blob's bytes; bytes that QImage cannot decode give a null
    // image.
    LOGO->setImage(QImage::fromData(company.FieldByName(QStringLiteral("LOGO")).AsBlob()));
}

void VersionFooter::build(ReportBand& band) {
    // The footer is split into two halves at y 2: the version on the left and the web address,
    // right-aligned, on the right.
    Versao = band.addLabel(QRectF(0, 2, band.Width() / 2, kLineHeight), QString());
    Versao->setFont(reportFont(8, false));
    Site = band.addLabel(QRectF(band.Width() / 2, 2, band.Width() / 2, kLineHeight), QString());
    Site->setFont(reportFont(8, false));
    Site->setAlignment(Qt::AlignRight);
}

void VersionFooter::fill() {
    ClientDataset& version = *DM->TBVERSAO;
    if (!version.Active()) {
        version.Open();
    }
    Versao->setCaption(QStringLiteral("Merivox ") +
                       version.FieldByName(QStringLiteral("VERSAO")).AsString());
    // The address is read when fill runs, not when build runs.
    Site->setCaption(InstallationSettings::current().supportWebAddress());
}

// The report is parented to this object, so Qt deletes it together with the window.
ReportWindow::ReportWindow(QObject* owner) : QObject(owner), QuickRep1(new Report(this)) {
    QuickRep1->setA4();
    QuickRep1->setMarginsMm(10, 10, 10, 10);
}

double ReportWindow::addTitle(ReportBand& band, const QString& title) {
    ReportLabel* label = band.addLabel(QRectF(0, 0, band.Width(), 24), title);
    label->setFont(reportFont(14, true));
    label->setAlignment(Qt::AlignHCenter);
    // The title is always placed at y 0 and is 24 high; the fixed 30 returned leaves a 6-unit gap
    // below it.
    return 30.0;
}

QFont ReportWindow::textFont(double points, bool bold) const {
    return reportFont(points, bold);
}

double ReportWindow::addColumnHeadings(ReportBand& band, double top,
                                       std::span<const ReportColumn> columns, double points) {
    for (const ReportColumn& column : columns) {
        ReportLabel* heading =
            band.addLabel(QRectF(column.left, top, column.width, kReportLineHeight),
                          QString::fromUtf8(column.heading));
        heading->setFont(textFont(points, true));
        heading->setAlignment(column.alignment);
    }
    // The headings take one line whatever their text, so nothing below them moves.
    return top + kReportLineHeight;
}

ReportBand* ReportWindow::addColumnHeader(std::span<const ReportColumn> columns, double points) {
    ReportBand* band = QuickRep1->addBand(BandType::ColumnHeader);
    band->setObjectName(QStringLiteral("QRBandCabecalho"));
    // The band height is one heading line plus the gap: 16 + 2 = 18.
    band->setHeight(addColumnHeadings(*band, 0, columns, points) + kHeaderGap);
    return band;
}

void ReportWindow::addColumnFields(ReportBand& detail, std::span<const ReportColumn> columns,
                                   double points) {
    for (const ReportColumn& column : columns) {
        // A column without a field is left empty here, for the window to fill itself.
        if (!column.field)
            continue;
        const QString field = QString::fromLatin1(column.field);
        ReportDataText* text =
            detail.addDataText(QRectF(column.left, 0, column.width, kReportLineHeight), field);
        // The data text is named after its field, so that later code can find it by that name.
        text->setObjectName(field);
        text->setFont(textFont(points));
        text->setAutoStretch(column.stretch);
        text->setAlignment(column.alignment);
    }
}

ReportBand* ReportWindow::addNameFooter(const QString& name, FooterAddress address) {
    ReportBand* band = QuickRep1->addBand(BandType::PageFooter);
    band->setObjectName(QStringLiteral("QRBandRodape"));
    band->setHeight(kFooterHeight);
    const double half = band->Width() / 2;
    ReportLabel* nome = band->addLabel(QRectF(0, 2, half, kLineHeight), name);
    nome->setObjectName(QStringLiteral("lblNome"));
    nome->setFont(reportFont(8, false));
    ReportLabel* site = band->addLabel(QRectF(half, 2, half, kLineHeight), QString());
    site->setObjectName(QStringLiteral("lblSite"));
    site->setFont(reportFont(8, false));
    site->setAlignment(Qt::AlignRight);
    // The lambda captures the label pointer and the choice of address. Because it reads the
    // settings on every page print, a changed address shows up without rebuilding the band.
    band->BeforePrint = [site, address](ReportBand&, bool&) {
        const InstallationSettings settings = InstallationSettings::current();
        site->setCaption(address == FooterAddress::Maker ? settings.makerWebAddress()
                                                         : settings.supportWebAddress());
    };
    return band;
}

ReportFilterWindow::ReportFilterWindow(QWidget* owner, bool exports) : Form(owner) {
    inputs_ = new QWidget(this);
    buttons_ = new QHBoxLayout();
    QHBoxLayout* buttons = buttons_;
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    buttons->addWidget(btnVisualizar);
    buttons->addWidget(btnImprimir);
    // Without exports, btnExcel stays nullptr and btnExcelClick is never connected.
    if (exports) {
        btnExcel = new QPushButton(QStringLiteral("Gerar em Excel"), this);
        btnExcel->setObjectName(QStringLiteral("btnExcel"));
        buttons->addWidget(btnExcel);
        connectHandler(btnExcel, &QPushButton::clicked, this, &ReportFilterWindow::btnExcelClick);
    }
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    buttons->addWidget(btnSair);
    // This covers only the buttons created so far; addButton gives later buttons the same settings
    // itself.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setMinimumWidth(100);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inputs_);
    layout->addLayout(buttons);
    connectHandler(btnVisualizar, &QPushButton::clicked, this,
                   &ReportFilterWindow::btnVisualizarClick);
    connectHandler(btnImprimir, &QPushButton::clicked, this, &ReportFilterWindow::btnImprimirClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &ReportFilterWindow::btnSairClick);
}

QPushButton* ReportFilterWindow::addButton(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    // A new button copies Sair's minimum width (100), so that all the buttons match.
    button->setMinimumWidth(btnSair->minimumWidth());
    buttons_->addWidget(button);
    return button;
}

void ReportFilterWindow::btnVisualizarClick() {
    // A refused filter stops here, before anything is built; the same order of steps holds for all
    // three report actions.
    if (!criteriaAccepted())
        return;
    montar_relatorio();
    builtReport().Preview();
    reportActionDone();
}

void ReportFilterWindow::btnImprimirClick() {
    if (!criteriaAccepted())
        return;
    montar_relatorio();
    builtReport().Print();
    reportActionDone();
}

void ReportFilterWindow::btnExcelClick() {
    if (!criteriaAccepted())
        return;
    montar_relatorio();
    // This is reached only when the window was built with exports. The default exportDataset
    // throws logic_error.
    SpreadsheetWriter::fromDataset(exportDataset(), exportTitle()).saveAndOpen(this);
    reportActionDone();
}

void ReportFilterWindow::btnSairClick() {
    close();
}
