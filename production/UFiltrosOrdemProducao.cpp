/*
 * Four report filters over ListReportFilter share one pattern in gerar_relatorio: read the period,
 * make a new report window owned by the filter, open it with the filter's criteria, then fill its
 * description line. builtReport returns that window's QuickRep1, so it needs gerar_relatorio to
 * have run. The orders-by-employee filter also keeps a code box and a name list in step through
 * their exit and close-up handlers. The products filter maps its radio items to statuses through a
 * table.
 */
#include "production/UFiltrosOrdemProducao.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowParts.h"
#include "production/URelatorioOrdemProducao.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
constexpr int kCodeBoxCharacters = 8;
// Minimum width of the employee list, in pixels.
constexpr int kEmployeeListWidth = 420;

// " FILTRAR POR ", in the order of its items: the status each narrows to.
struct StatusChoice {
    // The radio item's text.
    const char* escolha;
    const char* status;  // nullptr: every status
};
// Item order must match the radio group. A button's id is used as the index here, and kTodos
// points at the last entry.
const StatusChoice kStatusChoices[] = {
    {"APENAS FABRICADOS", "FABRICADO"},
    {"APENAS ENCOMENDADOS", "ENCOMENDADO"},
    {"APENAS CANCELADOS", "CANCELADO"},
    {"APENAS EM FABRICAÇÃO", "EM FABRICAÇÃO"},
    {"TODOS", nullptr},
};
constexpr int kTodos = 4;

QString periodo(const ListReportFilter& filtro) {
    // The boxes' texts are used as typed, not as parsed dates.
    return QStringLiteral(" no período de ") + filtro.txtDataInicial->Text() +
           QStringLiteral(" à ") + filtro.txtDataFinal->Text();
}

QString descricaoOrdens(const ListReportFilter& filtro) {
    return QStringLiteral("Relatório de Ordens de Produção") + periodo(filtro);
}

// The employee code typed: the integer value of "0" and the text (an empty
// box gives 0); ConversionError for a text that is no integer.
qint64 codigoDigitado(const Edit& box) {
    // Example: "15" becomes "015", which converts to 15.
    return StrToInt(QStringLiteral("0") + box.Text());
}

}  // namespace

// ---- the orders of a period

TFFiltroRelatorioOrdemProducao::TFFiltroRelatorioOrdemProducao(QWidget* owner)
    : ListReportFilter(owner) {
    setObjectName(QStringLiteral("FFiltroRelatorioOrdemProducao"));
    setWindowTitle(QStringLiteral("Filtro de Relatório de Ordem de Produção"));
    setScreenColour(false);
    // Each filter here starts with the same kind of period.
    addPeriod(PeriodDefault::Amplo);
    adjustSize();
}

Form* TFFiltroRelatorioOrdemProducao::formVariable() const {
    return FFiltroRelatorioOrdemProducao;
}

void TFFiltroRelatorioOrdemProducao::gerar_relatorio() {
    const QDate inicial = dataInicial();
    const QDate final = dataFinal();
    FRelatorioOrdemProducao = new TFRelatorioOrdemProducao(this);
    // std::nullopt means no employee filter.
    FRelatorioOrdemProducao->abrir(inicial, final, std::nullopt);
    // The description is set after abrir, on the window just opened.
    FRelatorioOrdemProducao->txtDescricao->setCaption(descricaoOrdens(*this));
}

Report& TFFiltroRelatorioOrdemProducao::builtReport() {
    return *FRelatorioOrdemProducao->QuickRep1;
}

// ---- the orders of one employee

TFFiltroOrdemProducaoPorFuncionario::TFFiltroOrdemProducaoPorFuncionario(QWidget* owner)
    : ListReportFilter(owner) {
    setObjectName(QStringLiteral("FFiltroOrdemProducaoPorFuncionario"));
    setWindowTitle(QStringLiteral("Filtro de Relatório de Ordem de Produção por Funcionário"));
    setScreenColour(false);
    addPeriod(PeriodDefault::Amplo);
    txtFuncionario = new Edit(inputArea());
    txtFuncionario->setObjectName(QStringLiteral("txtFuncionario"));
    // The code box is sized to a code's width.
    setWidthInCharacters(txtFuncionario, kCodeBoxCharacters);
    addInput(QStringLiteral("Código do Funcionário: "), txtFuncionario);
    DBLookupComboBox2 = new DBLookupComboBox(inputArea());
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setListSource(DM->DSVENDEDOR);
    DBLookupComboBox2->setKeyField(kCodigo);
    DBLookupComboBox2->setListField(QStringLiteral("NOME"));
    DBLookupComboBox2->setMinimumWidth(kEmployeeListWidth);
    backOnBackspace(DBLookupComboBox2);
    addInput(QStringLiteral("Funcionário: "), DBLookupComboBox2);
    // Leaving the code box shows the employee's name in the list. Choosing or leaving the list
    // writes the code back, so the two follow each other.
    txtFuncionario->OnExit = [this] { txtFuncionarioExit(); };
    connectHandler(DBLookupComboBox2, &DBLookupComboBox::closeUp, this,
                   &TFFiltroOrdemProducaoPorFuncionario::DBLookupComboBox2Click);
    // Leaving the list without choosing still copies its current key into the box.
    DBLookupComboBox2->OnExit = [this] { DBLookupComboBox2Click(); };
    adjustSize();
}

Form* TFFiltroOrdemProducaoPorFuncionario::formVariable() const {
    return FFiltroOrdemProducaoPorFuncionario;
}

void TFFiltroOrdemProducaoPorFuncionario::FormShow() {
    // TBVENDEDOR is opened before the base shows the window, so the list has rows.
    openIfClosed(*DM->TBVENDEDOR);
    ListReportFilter::FormShow();
    // The list is cleared on each showing, so no earlier employee is preselected.
    DBLookupComboBox2->setKeyValue(QVariant());
}

// A code found among the employees shows its name; another leaves the list.
void TFFiltroOrdemProducaoPorFuncionario::txtFuncionarioExit() {
    // Text that is not an integer, such as "12a", raises ConversionError here.
    const qint64 codigo = codigoDigitado(*txtFuncionario);
    // Locate also moves TBVENDEDOR's current row, and a miss leaves the list as it was.
    if (DM->TBVENDEDOR->Locate(kCodigo, codigo))
        DBLookupComboBox2->setKeyValue(codigo);
}

// The chosen name's employee becomes current and its code goes to the box.
void TFFiltroOrdemProducaoPorFuncionario::DBLookupComboBox2Click() {
    const QVariant codigo = DBLookupComboBox2->KeyValue();
    // An empty list or a key no longer among the employees changes nothing.
    if (codigo.isNull() || !DM->TBVENDEDOR->Locate(kCodigo, codigo))
        return;
    txtFuncionario->setText(DM->TBVENDEDOR->FieldByName(kCodigo).AsString());
}

void TFFiltroOrdemProducaoPorFuncionario::gerar_relatorio() {
    // Focus leaves the boxes first, so the code box's exit handler can bring the list in line with
    // the typed code before both are read.
    moveFocusToSink();
    const QDate inicial = dataInicial();
    const QDate final = dataFinal();
    // The employee filter comes from the code box, and the list's text only goes into the
    // description. An empty box gives 0.
    const qint64 funcionario = codigoDigitado(*txtFuncionario);
    FRelatorioOrdemProducao = new TFRelatorioOrdemProducao(this);
    FRelatorioOrdemProducao->abrir(inicial, final, funcionario);
    FRelatorioOrdemProducao->txtDescricao->setCaption(
        descricaoOrdens(*this) + QStringLiteral(" cujo funcionário responsável é ") +
        DBLookupComboBox2->Text());
}

Report& TFFiltroOrdemProducaoPorFuncionario::builtReport() {
    return *FRelatorioOrdemProducao->QuickRep1;
}

// ---- products of the orders

TFFiltroProdFabricados::TFFiltroProdFabricados(QWidget* owner) : ListReportFilter(owner) {
    setObjectName(QStringLiteral("FFiltroProdFabricados"));
    setWindowTitle(QStringLiteral("Filtro de Produtos em Ordem de Produção"));
    setScreenColour(false);
    addPeriod(PeriodDefault::Amplo);
    QStringList escolhas;
    // The radio items are taken from kStatusChoices in order, so ids and table indexes match.
    for (const StatusChoice& choice : kStatusChoices) escolhas << QString::fromUtf8(choice.escolha);
    RadioGroup1 = addRadioGroup("RadioGroup1", QStringLiteral(" FILTRAR POR "), escolhas);
    RadioGroup1->button(kTodos)->setChecked(true);
    previewFromLastDate();
    adjustSize();
}

Form* TFFiltroProdFabricados::formVariable() const {
    return FFiltroProdFabricados;
}

void TFFiltroProdFabricados::gerar_relatorio() {
    const QDate inicial = dataInicial();
    const QDate final = dataFinal();
    // With nothing checked, checkedId is -1 and qMax turns it into 0, the first choice.
    const StatusChoice& choice = kStatusChoices[qMax(RadioGroup1->checkedId(), 0)];
    // An empty status means every status, passed to abrir as such.
    const QString status = choice.status ? QString::fromUtf8(choice.status) : QString();
    FRelatorioProdutosOP = new TFRelatorioProdutosOP(this);
    FRelatorioProdutosOP->abrir(inicial, final, status);
    QString descricao =
        QStringLiteral("Relatório de Produtos das Ordens de Produção") + periodo(*this);
    if (!status.isEmpty())
        descricao += QStringLiteral(", cujo status é ") + status;
    FRelatorioProdutosOP->txtDescricao->setCaption(descricao);
}

Report& TFFiltroProdFabricados::builtReport() {
    return *FRelatorioProdutosOP->QuickRep1;
}

// ---- raw materials of the orders

TFFiltroMateriaOrdemProducao::TFFiltroMateriaOrdemProducao(QWidget* owner)
    : ListReportFilter(owner) {
    setObjectName(QStringLiteral("FFiltroMateriaOrdemProducao"));
    setWindowTitle(QStringLiteral("Filtro de Relatório de Matérias Primas em Ordem de Produção"));
    setScreenColour(false);
    addPeriod(PeriodDefault::Amplo);
    previewFromLastDate();
    adjustSize();
}

Form* TFFiltroMateriaOrdemProducao::formVariable() const {
    return FFiltroMateriaOrdemProducao;
}

// The description line stays empty.
void TFFiltroMateriaOrdemProducao::gerar_relatorio() {
    const QDate inicial = dataInicial();
    const QDate final = dataFinal();
    // A new report window owned by this filter, opened with only the period.
    FRelatorioMateriaOrdemProducao = new TFRelatorioMateriaOrdemProducao(this);
    FRelatorioMateriaOrdemProducao->abrir(inicial, final);
}

Report& TFFiltroMateriaOrdemProducao::builtReport() {
    return *FRelatorioMateriaOrdemProducao->QuickRep1;
}
