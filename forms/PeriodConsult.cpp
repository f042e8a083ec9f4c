/*
 * Runs a consult of records between two dates, configured by the caller, and shows the results
 * read-only. The config supplies the query text, the columns, the default period and optional
 * extra parameters. FormShow fills the dates from defaultPeriod and may refresh at once.
 * btnAtualizarClick reopens the list with both dates bound. Enter in the grid, a double-click or
 * Sair closes the window, and FormClose then writes the current row's CODIGO into pickedCode when
 * one is given.
 */
#include "forms/PeriodConsult.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kDateMask = QStringLiteral("!99/99/0000;1;_");
// Room a grid cell keeps beside its text.
constexpr int kCellPadding = 12;
constexpr int kDateBoxPadding = 16;

}  // namespace

PeriodTexts periodoUltimosDias(const QDate& today, int dias) {
    // The start is today minus dias and the end is today. For example, 31 March with dias 30 gives
    // 1 March to 31 March.
    return {DateToStr(today.addDays(-dias)), DateToStr(today)};
}

PeriodConsult::PeriodConsult(QWidget* owner, PeriodConsultConfig config)
    : Form(owner), config_(std::move(config)) {
    // Both callables are required because FormShow and btnAtualizarClick call them without a
    // check.
    if (!config_.sql || !config_.defaultPeriod)
        throw std::logic_error("period consult without its query or its default period");
    setWindowTitle(config_.caption);
    list_ = new ClientDataset(this);
    list_->setObjectName(QStringLiteral("TB") + config_.listName);
    list_->setConnection(DM->SQLConnection1.get());
    list_->setKeyFields(kCodigo);
    if (!config_.fields.empty())
        list_->setFieldDefs(config_.fields);
    listSource_ = new DataSource(list_, this);
    listSource_->setObjectName(QStringLiteral("DS") + config_.listName);
    buildWindow();
    connectHandlers();
}

PeriodConsult::~PeriodConsult() = default;

qint64 PeriodConsult::currentCode() const {
    // 0 means no row. It is what FormClose writes when the list was never opened or came back
    // empty.
    if (!list_->Active() || list_->IsEmpty())
        return 0;
    return list_->FieldByName(kCodigo).AsInteger();
}

// ---- layout

void PeriodConsult::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildPeriod());
    buildGrid();
    layout->addWidget(DBGrid1, 1);
    focusSink();
    if (config_.maximized)
        setWindowState(Qt::WindowMaximized);
}

QWidget* PeriodConsult::buildPeriod() {
    auto* area = new QWidget(this);
    periodRow_ = new QHBoxLayout(area);
    periodRow_->setContentsMargins(0, 0, 0, 0);
    txtDataInicial = new Edit(area);
    txtDataInicial->setObjectName(QStringLiteral("txtDataInicial"));
    txtDataFinal = new Edit(area);
    txtDataFinal->setObjectName(QStringLiteral("txtDataFinal"));
    for (Edit* date : {txtDataInicial, txtDataFinal}) {
        date->setEditMask(kDateMask);
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                            kDateBoxPadding);
    }
    btnAtualizar = makeButton(area, "btnAtualizar", QStringLiteral("Atualizar"));
    btnSair = makeButton(area, "btnSair", QStringLiteral("Sair"));
    // The configured object name replaces the one makeButton gave the button.
    btnSair->setObjectName(config_.exitButtonName);
    auto* inicial = new QLabel(config_.periodCaption, area);
    inicial->setBuddy(txtDataInicial);
    auto* final = new QLabel(config_.periodSeparator, area);
    final->setBuddy(txtDataFinal);
    periodRow_->addWidget(inicial);
    periodRow_->addWidget(txtDataInicial);
    periodRow_->addWidget(final);
    periodRow_->addWidget(txtDataFinal);
    periodRow_->addWidget(btnAtualizar);
    periodRow_->addWidget(btnSair);
    periodRow_->addStretch(1);
    return area;
}

void PeriodConsult::buildGrid() {
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(listSource_);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    const QFontMetrics metrics = DBGrid1->fontMetrics();
    for (const ConsultColumn& column : config_.columns) {
        // Each column is as wide as the wider of its title and its sample text, plus padding. For
        // example, a 60-pixel title with a 90-pixel sample gives 102.
        const int title = metrics.horizontalAdvance(column.title);
        const int sample = metrics.horizontalAdvance(column.sample);
        DBGrid1->addColumn(column.field, column.title, qMax(title, sample) + kCellPadding);
    }
}

// ---- keyboard and handlers

void PeriodConsult::connectHandlers() {
    using W = PeriodConsult;
    connectHandler(btnAtualizar, &QPushButton::clicked, this, &W::btnAtualizarClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &W::btnSairClick);
    connectHandler(DBGrid1, &DBGrid::DblClick, this, &W::DBGrid1DblClick);
    // In the end date, Enter or Down runs the refresh exactly as clicking Atualizar does. Other
    // keys pass on to the box.
    txtDataFinal->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        btnAtualizar->click();
        return true;
    };
    // In the grid, Enter picks the row by closing the window, and Backspace returns to the start
    // date to change the period.
    DBGrid1->OnKeyDown = [this](QKeyEvent& key) {
        if (isEnterKey(key)) {
            close();
            return true;
        }
        if (key.key() == Qt::Key_Backspace) {
            txtDataInicial->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    };
}

void PeriodConsult::FormShow() {
    // Today comes from Clock, so the default period follows the day that Clock reports.
    const PeriodTexts periodo = config_.defaultPeriod(Clock::today());
    txtDataInicial->setText(periodo.inicial);
    txtDataFinal->setText(periodo.final);
    if (config_.refreshOnShow)
        btnAtualizar->click();
    // Focus ends on the start date, even when an automatic refresh has moved it to the grid.
    txtDataInicial->setFocus(Qt::OtherFocusReason);
}

// Both dates are read before the list closes: a date that cannot be read
// leaves the list as it was.
void PeriodConsult::btnAtualizarClick() {
    const QDate inicial = StrToDate(txtDataInicial->Text());
    const QDate final = StrToDate(txtDataFinal->Text());
    list_->Close();
    // The query text is rebuilt from sql() on every refresh.
    list_->setCommandText(config_.sql().join(QLatin1Char('\n')));
    list_->ParamByName(QStringLiteral("datainicial")).setAsDate(inicial);
    list_->ParamByName(QStringLiteral("datafinal")).setAsDate(final);
    // Extra parameters are bound after the dates, so a callback can also overwrite datainicial or
    // datafinal.
    if (config_.bindParameters)
        config_.bindParameters(*list_);
    list_->Open();
    // Focus goes to the grid so that Enter can pick a row at once.
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void PeriodConsult::btnSairClick() {
    close();
}

void PeriodConsult::DBGrid1DblClick() {
    close();
}

void PeriodConsult::FormClose() {
    // Written only when a target is given. The code comes from the row the grid cursor is on when
    // the window closes.
    if (config_.pickedCode)
        *config_.pickedCode = currentCode();
}
