/*
 * Builds the list-report family's report window and filter window, plus the month and year rules
 * that turn their boxes into date texts. ListReportWindow lays out its bands in its constructor: a
 * title with the company block and the description line, column headings, a one-line detail band,
 * a summary band that grows by one line for each summary line added, and an optional footer. Each
 * band's BeforePrint calls the virtual steps zerarTotais, pintarLinha, imprimirLinha and
 * imprimirResumo. ListReportFilter stacks captioned inputs in a two-column grid in the order the
 * member adds them. On FormShow it fills defaults only for the blocks that were added, opens the
 * party chain and focuses the first date, day, month or year box.
 */
#include "forms/ListReport.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "platform/data/DataSource.h"
#include "platform/report/ReportElements.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowParts.h"

namespace {

// Room between the company header and the description line, and below it.
constexpr double kDescriptionGap = 6.0;
constexpr double kTitleBottomGap = 8.0;
// The first summary line sits 10 below the band's top, and each later line sits one line height
// plus 2 lower (see summaryLineTop).
constexpr double kSummaryTop = 10.0;
constexpr double kSummaryLineGap = 2.0;
constexpr double kSummaryValueGap = 4.0;
// A summary value gets this fixed width to the right of its caption, whatever the caption
// measures.
constexpr double kSummaryValueWidth = 220.0;
// Room past a summary caption's measured width: drawn at another scale (a
// preview's zoom, a page image) its glyphs may come out wider and be elided.
constexpr double kSummaryCaptionSlack = 4.0;
constexpr double kSummaryPoints = 9.0;
// An empty summary band still prints, this high.
constexpr double kEmptySummaryHeight = 4.0;

// The default period: "01/01/2000" to "31/12/2100".
const PeriodTexts kPeriodoAmplo{QStringLiteral("01/01/2000"), QStringLiteral("31/12/2100")};
const QString kDateMask = QStringLiteral("!99/99/0000;1;_");
// The widths of the boxes, in characters they show.
constexpr int kDateBoxCharacters = 11;
constexpr int kYearBoxCharacters = 6;
constexpr int kPartyGridHeight = 260;
constexpr int kPartyGridWidth = 600;
constexpr int kPartyListWidth = 420;

// Maps a PeriodDefault to the texts the period boxes get when the window shows; Vazio falls
// through to an empty PeriodTexts, so both boxes are blanked.
PeriodTexts periodoPadrao(PeriodDefault defaults, const QDate& today) {
    switch (defaults) {
        case PeriodDefault::AnoAtual:
            return periodoAno(today);
        case PeriodDefault::MesAtual:
            return periodoMes(today);
        case PeriodDefault::Hoje:
            return periodoDia(today);
        case PeriodDefault::Amplo:
            return kPeriodoAmplo;
        case PeriodDefault::Vazio:
            break;
    }
    return {};
}

// The box is as wide as eleven zeros in its own font plus 16, so the masked date fits whatever
// font it is given.
Edit* dateBox(QWidget* parent, const char* name) {
    auto* box = new Edit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditMask(kDateMask);
    box->setFixedWidth(
        box->fontMetrics().horizontalAdvance(QString(kDateBoxCharacters, QLatin1Char('0'))) + 16);
    return box;
}

}  // namespace

// ---- month and year rules

const QStringList& nomesDosMeses() {
    // Built on the first call and shared by every caller; a name's index plus 1 is its month
    // number, which periodoDoMes and fillDefaults both rely on.
    static const QStringList nomes = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return nomes;
}

PeriodTexts periodoDoMes(const QString& mes, const QString& ano) {
    // The year is converted first, so a bad year raises before the month name is checked.
    const int year = StrToInt(ano);
    // indexOf needs an exact, case-sensitive match and gives -1 for an unknown name, which makes
    // month 0 and is refused; "Março" gives index 2, so month 3.
    const int month = static_cast<int>(nomesDosMeses().indexOf(mes)) + 1;
    if (month == 0) {
        throw ConversionError(QStringLiteral("'%1' não é um mês válido").arg(mes));
    }
    return periodoMes(QDate(year, month, 1));
}

PeriodTexts periodoDoAno(const QString& ano) {
    return periodoAno(QDate(StrToInt(ano), 1, 1));
}

// ---- ListReportWindow

ListReportWindow::ListReportWindow(QObject* owner, const ListReportLayout& layout)
    : ReportWindow(owner), companyHeader_(layout.companyHeader), stripes_(layout.stripes) {
    QuickRep1->setReportTitle(layout.title);
    // Every preparation (preview, print, print from the preview) resets the member's running
    // totals before any band prints.
    QuickRep1->BeforePrint = [this](Report&) { zerarTotais(); };
    buildTitle(layout);
    addColumnHeader(layout.columns);
    buildDetail();
    addColumnFields(*QRBandDetalhe, layout.columns);
    // The summary band starts at a small empty height and grows as summary lines are added.
    QRBandResumo = QuickRep1->addBand(BandType::Summary);
    QRBandResumo->setObjectName(QStringLiteral("QRBandResumo"));
    QRBandResumo->setHeight(kEmptySummaryHeight);
    QRBandResumo->BeforePrint = [this](ReportBand&, bool&) { imprimirResumo(); };
    // With an empty footer name no footer band is made and QRBandRodape stays null.
    if (!layout.footerName.isEmpty()) {
        QRBandRodape = addNameFooter(layout.footerName, layout.footerAddress);
    }
}

void ListReportWindow::buildTitle(const ListReportLayout& layout) {
    QRBandTitulo = QuickRep1->addBand(BandType::Title);
    QRBandTitulo->setObjectName(QStringLiteral("QRBandTitulo"));
    // addTitle returns the height below which the company block starts.
    const double companyTop = addTitle(*QRBandTitulo, layout.title);
    // The title is the band's first text.
    lblTitulo = static_cast<ReportLabel*>(QRBandTitulo->elements().front().get());
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    // Without the company header the description follows the title directly.
    double y = companyHeader_ ? empresa_.build(*QRBandTitulo, companyTop) : companyTop;
    if (layout.description) {
        y += kDescriptionGap;
        // The description spans the full band width and stretches downward for long texts;
        // keepGapUnderDescription absorbs that growth at print time.
        txtDescricao = QRBandTitulo->addLabel(
            QRectF(0, y, QRBandTitulo->Width(), kReportLineHeight), QString());
        txtDescricao->setObjectName(QStringLiteral("txtDescricao"));
        txtDescricao->setFont(textFont(9));
        txtDescricao->setAutoStretch(true);
        y += kReportLineHeight;
    }
    // The designed height is kept apart so that each print recomputes the growth from it instead
    // of adding to the last run's height.
    titleHeight_ = y + kTitleBottomGap;
    QRBandTitulo->setHeight(titleHeight_);
    QRBandTitulo->BeforePrint = [this](ReportBand&, bool&) {
        if (companyHeader_)
            empresa_.fill();
        keepGapUnderDescription();
        // Each preparation restarts its stripes on the same colour; only WhiteFirst passes true,
        // so CreamFirst and None both pass false.
        listras_.restart(stripes_ == Stripes::WhiteFirst);
    };
}

// A description of several lines pushes the headings down, keeping the gap.
void ListReportWindow::keepGapUnderDescription() {
    // Without a description line the title keeps its designed height.
    if (txtDescricao == nullptr) {
        return;
    }
    // Example: a description designed to end at 60 that stretches to 84 grows by 24, so a title of
    // 80 becomes 104; a text that fits gives 0 or less, and the height stays 80.
    const double grown =
        txtDescricao->stretchedBottom(QRBandTitulo->Width()) - txtDescricao->geometry().bottom();
    QRBandTitulo->setHeight(titleHeight_ + qMax(0.0, grown));
}

void ListReportWindow::buildDetail() {
    QRBandDetalhe = QuickRep1->addBand(BandType::Detail);
    QRBandDetalhe->setObjectName(QStringLiteral("QRBandDetalhe"));
    QRBandDetalhe->setHeight(kReportLineHeight);
    QRBandDetalhe->BeforePrint = [this](ReportBand&, bool&) {
        // Stripes::None skips painting entirely and only imprimirLinha runs.
        if (stripes_ != Stripes::None) {
            pintarLinha();
        }
        imprimirLinha();
    };
}

void ListReportWindow::pintarLinha() {
    listras_.paint(*QRBandDetalhe);
}

void ListReportWindow::setRows(ReportDataset* rows) {
    QuickRep1->setDataSet(rows);
    // The column texts were made before the member knew its rows.
    for (const auto& element : QRBandDetalhe->elements()) {
        auto* text = dynamic_cast<ReportDataText*>(element.get());
        // A text already bound to a dataset keeps it; only the unbound column texts take the rows.
        if (text && !text->DataSet()) {
            text->setDataSet(rows);
        }
    }
}

ReportLabel* ListReportWindow::addFilledColumn(const ReportColumn& column) {
    // No field is bound here: the label starts empty and the member sets its text for each row.
    ReportLabel* text =
        QRBandDetalhe->addLabel(QRectF(column.left, 0, column.width, kReportLineHeight), QString());
    text->setFont(textFont(8));
    text->setAutoStretch(column.stretch);
    text->setAlignment(column.alignment);
    return text;
}

double ListReportWindow::summaryLineTop() {
    // Example: with n lines already placed, the next top is 10 + n × (line height + 2), and the
    // band then ends one line height plus 2 below that top; each call both reserves its line and
    // grows the band.
    const double top = kSummaryTop + summaryLines_ * (kReportLineHeight + kSummaryLineGap);
    ++summaryLines_;
    QRBandResumo->setHeight(top + kReportLineHeight + kSummaryLineGap);
    return top;
}

ReportLabel* ListReportWindow::addSummaryLine(const QString& caption) {
    const double top = summaryLineTop();
    const QFont font = textFont(kSummaryPoints, true);
    // The caption box is as wide as its bold text measures plus 4, and the value begins 4 beyond
    // it, so the value moves right as the caption gets longer.
    const double captionWidth = textWidthInDots(font, caption) + kSummaryCaptionSlack;
    QRBandResumo->addLabel(QRectF(0, top, captionWidth, kReportLineHeight), caption)->setFont(font);
    ReportLabel* value = QRBandResumo->addLabel(
        QRectF(captionWidth + kSummaryValueGap, top, kSummaryValueWidth, kReportLineHeight),
        QString());
    value->setFont(font);
    return value;
}

ReportDataText* ListReportWindow::addSummaryField(const QString& caption, ReportDataset* rows,
                                                  const QString& field) {
    const double top = summaryLineTop();
    const QFont font = textFont(kSummaryPoints, true);
    const double captionWidth = textWidthInDots(font, caption) + kSummaryCaptionSlack;
    QRBandResumo->addLabel(QRectF(0, top, captionWidth, kReportLineHeight), caption)->setFont(font);
    // The value prints from the current row of rows, not from the detail band's rows, and the text
    // is named after its field.
    ReportDataText* value = QRBandResumo->addDataText(
        QRectF(captionWidth + kSummaryValueGap, top, kSummaryValueWidth, kReportLineHeight), field,
        rows);
    value->setObjectName(field);
    value->setFont(font);
    return value;
}

// ---- ListReportFilter

ListReportFilter::ListReportFilter(QWidget* owner) : ReportFilterWindow(owner, false) {
    // Column 0 holds the captions and column 1 the boxes, taking all the free width; grid() casts
    // inputs()'s layout back to this grid.
    auto* layout = new QGridLayout(inputs());
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setColumnStretch(1, 1);
}

QGridLayout& ListReportFilter::grid() const {
    return *static_cast<QGridLayout*>(inputs()->layout());
}

void ListReportFilter::addInput(const QString& caption, QWidget* box) {
    // Each call appends a row, so the inputs appear top to bottom in call order; the buddy ties
    // each caption to its box.
    const int row = grid().rowCount();
    auto* label = new QLabel(caption, inputs());
    label->setBuddy(box);
    grid().addWidget(label, row, 0);
    grid().addWidget(box, row, 1, Qt::AlignLeft);
}

void ListReportFilter::addInput(QWidget* box) {
    // A box without a caption spans both columns.
    grid().addWidget(box, grid().rowCount(), 0, 1, 2);
}

QButtonGroup* ListReportFilter::addRadioGroup(const char* name, const QString& caption,
                                              const QStringList& items) {
    auto* box = new QGroupBox(caption, inputs());
    box->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int item = 0; item < items.size(); ++item) {
        auto* radio = new QRadioButton(items.at(item), box);
        column->addWidget(radio);
        group->addButton(radio, item);
    }
    // Each radio's id is its position and the first one starts checked, so checkedId() is 0 until
    // the person picks another.
    group->button(0)->setChecked(true);
    addInput(box);
    return group;
}

void ListReportFilter::addPeriod(PeriodDefault defaults) {
    // Stored only for fillDefaults, which applies it each time the window shows.
    periodDefault_ = defaults;
    txtDataInicial = dateBox(inputs(), "txtDataInicial");
    txtDataFinal = dateBox(inputs(), "txtDataFinal");
    addInput(QStringLiteral("Data Inicial: "), txtDataInicial);
    addInput(QStringLiteral("Data Final: "), txtDataFinal);
}

void ListReportFilter::addDay() {
    txtDia = dateBox(inputs(), "txtDia");
    MonthCalendar1 = new QCalendarWidget(inputs());
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    addInput(QStringLiteral("Dia: "), txtDia);
    addInput(MonthCalendar1);
    // Clicking a day writes it into txtDia; nothing here moves the calendar from typed text, and
    // only fillDefaults sets the calendar.
    connectHandler(MonthCalendar1, &QCalendarWidget::clicked, this,
                   [this](QDate date) { txtDia->setText(DateToStr(date)); });
}

void ListReportFilter::addYear() {
    txtAno = new Edit(inputs());
    txtAno->setObjectName(QStringLiteral("txtAno"));
    txtAno->setFixedWidth(
        txtAno->fontMetrics().horizontalAdvance(QString(kYearBoxCharacters, QLatin1Char('0'))) +
        16);
    addInput(QStringLiteral("Ano: "), txtAno);
}

void ListReportFilter::addMonthYear() {
    txtMes = new ComboBox(inputs());
    txtMes->setObjectName(QStringLiteral("txtMes"));
    txtMes->setItems(nomesDosMeses());
    // Twelve visible items let the whole month list drop down without scrolling.
    txtMes->setMaxVisibleItems(static_cast<int>(nomesDosMeses().size()));
    addInput(QStringLiteral("Mês: "), txtMes);
    addYear();
}

void ListReportFilter::addParty(const PartyChoice& choice) {
    partyChain_ = QString::fromLatin1(choice.chain);
    // The grid, the list and parte() all work on this one data-module source, so they share its
    // current row.
    DataSource* source = DM->dataSource(partyChain_);
    if (choice.listField) {
        partyListField_ = QString::fromLatin1(choice.listField);
        DBLookupComboBox1 = new DatasetChoiceList(inputs());
        DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
        DBLookupComboBox1->setList(source, partyListField_);
        DBLookupComboBox1->setMinimumWidth(kPartyListWidth);
        addInput(QString::fromUtf8(choice.listCaption), DBLookupComboBox1);
        // Picking a name moves the party's dataset to that name's position.
        connectHandler(DBLookupComboBox1, &QComboBox::activated, this,
                       &ListReportFilter::chooseListedParty);
        // On leaving the list, the typed text is located case-insensitively.
        DBLookupComboBox1->OnExit = [this] {
            DBLookupComboBox1->locate(DBLookupComboBox1->Text(), Qt::CaseInsensitive);
        };
        // Any scroll of the source, from the grid or from the list, rewrites the list's text with
        // the current row's name.
        connect(source, &DataSource::scrolled, this, &ListReportFilter::showPartyName);
    }
    DBGrid1 = new DBGrid(inputs());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    // Upper-case names: a wide letter per character.
    const int characterWidth = DBGrid1->fontMetrics().horizontalAdvance(QLatin1Char('N'));
    // Example: a column of 30 characters, with an 'N' 9 pixels wide, is 270 pixels wide.
    for (const PartyColumn& column : choice.columns) {
        DBGrid1->addColumn(QString::fromLatin1(column.field), QString::fromUtf8(column.title),
                           column.characters * characterWidth);
    }
    DBGrid1->setDataSource(source);
    DBGrid1->setMinimumSize(kPartyGridWidth, kPartyGridHeight);
    addInput(DBGrid1);
}

void ListReportFilter::previewFromLastDate() {
    txtDataFinal->OnKeyDown =
        clickOnKeys({{{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnVisualizar}});
}

ClientDataset& ListReportFilter::parte() const {
    // addParty must have set the chain first; the dataset is opened on first use and left open.
    ClientDataset& dataset = *DM->dataset(partyChain_);
    if (!dataset.Active()) {
        dataset.Open();
    }
    return dataset;
}

QDate ListReportFilter::dataInicial() const {
    // Converted from the box text on each call, so a text that is not a date raises
    // ConversionError here, when the report is built.
    return StrToDate(txtDataInicial->Text());
}

QDate ListReportFilter::dataFinal() const {
    return StrToDate(txtDataFinal->Text());
}

QDate ListReportFilter::dia() const {
    return StrToDate(txtDia->Text());
}

void ListReportFilter::chooseListedParty(int position) {
    // The list position counts from 0 and RecNo from 1, so the third name (2) moves to record 3;
    // -1, meaning no item, is ignored.
    if (position >= 0) {
        parte().setRecNo(position + 1);
    }
}

void ListReportFilter::showPartyName() {
    ClientDataset& dataset = parte();
    // An empty chain shows a blank name instead of reading a field of a row that does not exist.
    DBLookupComboBox1->setText(dataset.IsEmpty() ? QString()
                                                 : dataset.FieldByName(partyListField_).AsString());
}

void ListReportFilter::fillDefaults() {
    // Today is read once, so every box gets the same date.
    const QDate today = Clock::today();
    // Each block is filled only if its box was added; addPeriod always makes both period boxes
    // together.
    if (txtDataInicial) {
        const PeriodTexts periodo = periodoPadrao(periodDefault_, today);
        txtDataInicial->setText(periodo.inicial);
        txtDataFinal->setText(periodo.final);
    }
    if (txtDia) {
        txtDia->setText(DateToStr(today));
        MonthCalendar1->setSelectedDate(today);
    }
    if (txtMes) {
        // month() counts from 1 and the list from 0, so March gives index 2, "Março".
        txtMes->setText(nomesDosMeses().at(today.month() - 1));
    }
    if (txtAno) {
        txtAno->setText(QString::number(today.year()));
    }
}

void ListReportFilter::FormShow() {
    if (screenColour_) {
        aplicar_cor();
    }
    // Defaults are refilled at every show and overwrite whatever was typed the last time the
    // window was open.
    fillDefaults();
    if (!partyChain_.isEmpty()) {
        // Called only to open the party's dataset before the list reads its name.
        parte();
        if (DBLookupComboBox1) {
            showPartyName();
        }
    }
    // Focus goes to the first box that exists, in the order start date, day, month, year; a window
    // that has only a party gets no focus set here.
    for (QWidget* first : {static_cast<QWidget*>(txtDataInicial), static_cast<QWidget*>(txtDia),
                           static_cast<QWidget*>(txtMes), static_cast<QWidget*>(txtAno)}) {
        if (first) {
            first->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}
