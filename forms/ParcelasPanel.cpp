/*
 * Builds the PARCELAS panel and runs its two jobs: planning titles from the header row's payment
 * terms, and changing one title's due date. The titles live in titulos_. TBPARCELA is an in-memory
 * dataset that reabrirParcelas rebuilds from them after each change. plano() commits the focused
 * box and reads the terms. A refused plan shows its message and calls OnRefused; an accepted one
 * writes the due day and down payment it used back into the header. The due-date change takes the
 * grid row's CODIGO as a position in titulos_, edits that title and rebuilds the grid.
 */
#include "forms/ParcelasPanel.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kDataVencimento = QStringLiteral("DATA_VENCIMENTO");

// Grid column widths: a description of "ENTRADA - VENDA 123456", a value in
// the thousands, a date.
constexpr int kDescricaoWidth = 170;
constexpr int kValorWidth = 110;
constexpr int kVencimentoWidth = 90;
// Room around a date typed in the due-date box.
constexpr int kDateBoxPadding = 16;

}  // namespace

// The grid and the hidden due-date panel are built first and the buttons next. connectHandlers
// runs last because it wires members these builders create.
ParcelasPanel::ParcelasPanel(const DocumentKind& kind, QWidget* parent)
    : QGroupBox(QStringLiteral("PARCELAS"), parent), kind_(kind) {
    setObjectName(QStringLiteral("PanelParcelas"));
    buildGrid();
    buildDueDatePanel();
    btnGerarParcelas = makeButton(this, "btnGerarParcelas", QStringLiteral("Gerar Parcelas"));
    btnAlterarVenc = makeButton(this, "btnAlterarVenc", QStringLiteral("Alterar Venc."));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnGerarParcelas);
    buttons->addWidget(btnAlterarVenc);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(PanelVencimento);
    layout->addLayout(buttons);
    connectHandlers();
}

void ParcelasPanel::buildGrid() {
    // The kind's title chain must exist in the schema, because the lookup result is dereferenced
    // at once. The panel's dataset copies that table's field definitions except those marked
    // lookup.
    const schema::TableDef& titles = *schema::findChain(kind_.titleChain);
    TBPARCELA = new ClientDataset(this);
    TBPARCELA->setObjectName(QStringLiteral("TBPARCELA"));
    std::vector<FieldDef> fields;
    for (const FieldDef& field : schema::fieldDefs(titles))
        if (!field.lookup)
            fields.push_back(field);
    TBPARCELA->setFieldDefs(std::move(fields));
    TBPARCELA->setKeyFields(kCodigo);
    // In the plan's order: instalments, then the down payment.
    TBPARCELA->setIndexFieldNames(kCodigo);
    DSPARCELA = new DataSource(TBPARCELA, this);
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DSPARCELA);
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), kDescricaoWidth);
    DBGrid1->addColumn(QStringLiteral("VALOR"), QStringLiteral("VALOR"), kValorWidth);
    DBGrid1->addColumn(kDataVencimento, QStringLiteral("VENCIMENTO"), kVencimentoWidth);
    // The custom policy lets connectHandlers pop PopupMenu1 at the clicked point.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    AlterarDatadeVencimento1 = PopupMenu1->addAction(QStringLiteral("Alterar Data de Vencimento"));
    AlterarDatadeVencimento1->setObjectName(QStringLiteral("AlterarDatadeVencimento1"));
}

void ParcelasPanel::buildDueDatePanel() {
    PanelVencimento = new Panel(this);
    PanelVencimento->setObjectName(QStringLiteral("PanelVencimento"));
    LabelDataVencimento = new QLabel(QStringLiteral("DATA DE VENCIMENTO"), PanelVencimento);
    txtDataVencimento = new Edit(PanelVencimento);
    txtDataVencimento->setObjectName(QStringLiteral("txtDataVencimento"));
    txtDataVencimento->setEditMask(schema::kDateMask);
    // The width is a full sample date in the current font plus padding. For example, a 70-pixel
    // date text gives an 86-pixel box.
    txtDataVencimento->setMinimumWidth(
        txtDataVencimento->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) +
        kDateBoxPadding);
    btnConfirmar = makeButton(PanelVencimento, "btnConfirmar", QStringLiteral("Confirmar"));
    btnCancelarAlterarDataVenc =
        makeButton(PanelVencimento, "btnCancelarAlterarDataVenc", QStringLiteral("Cancelar"));
    auto* row = new QHBoxLayout(PanelVencimento);
    row->addWidget(LabelDataVencimento);
    row->addWidget(txtDataVencimento);
    row->addWidget(btnConfirmar);
    row->addWidget(btnCancelarAlterarDataVenc);
    row->addStretch(1);
    // Stays hidden until abrirAlteracaoVencimento shows it.
    PanelVencimento->hide();
}

void ParcelasPanel::connectHandlers() {
    connectHandler(btnGerarParcelas, &QPushButton::clicked, this,
                   &ParcelasPanel::btnGerarParcelasClick);
    connectHandler(btnAlterarVenc, &QPushButton::clicked, this,
                   &ParcelasPanel::btnAlterarVencClick);
    connectHandler(btnConfirmar, &QPushButton::clicked, this, &ParcelasPanel::btnConfirmarClick);
    connectHandler(btnCancelarAlterarDataVenc, &QPushButton::clicked, this,
                   &ParcelasPanel::btnCancelarAlterarDataVencClick);
    connectHandler(AlterarDatadeVencimento1, &QAction::triggered, this,
                   &ParcelasPanel::AlterarDatadeVencimento1Click);
    connectHandler(DBGrid1, &DBGrid::clicked, this, &ParcelasPanel::DBGrid1CellClick);
    connectHandler(DBGrid1, &DBGrid::DblClick, this, &ParcelasPanel::DBGrid1DblClick);
    // The point arrives in viewport coordinates, so the viewport maps it to screen coordinates.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    // These keys click the panel's buttons, so the keyboard and the mouse take the same path.
    txtDataVencimento->OnKeyDown = clickOnKeys({
        {{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, btnConfirmar},
        {{Qt::Key_Escape}, btnCancelarAlterarDataVenc},
    });
    // Esc here drops the date change only: the window's own Esc would throw the document away.
    txtDataVencimento->behaviour().keepKeys(
        {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Down),
         QKeySequence(Qt::Key_Escape)});
}

// ---- Generation.

ClientDataset& ParcelasPanel::header() const {
    return *DM->dataset(kind_.headerChain);
}

PaymentTerms ParcelasPanel::readTerms() const {
    // Reads the header as it stands, so callers must commit any typed box first. The shown payment
    // kind is added only once a list has been set.
    ClientDataset& row = header();
    auto field = [&row](const char* name) -> Field& {
        return row.FieldByName(QString::fromLatin1(name));
    };
    PaymentTerms terms;
    terms.documento = field("CODIGO").AsInteger();
    terms.parte = row.FieldByName(kind_.partyColumn).AsInteger();
    terms.data = field("DATA").AsDate();
    terms.parcelas = static_cast<int>(field("NR_PREST").AsInteger());
    terms.diaVencimento = static_cast<int>(field("DIA_VENC").AsInteger());
    terms.valorEntrada = field("VALOR_ENTRADA").AsFloat();
    terms.valorTotal = field("VALOR_TOTAL").AsFloat();
    terms.tipo = field("TIPO").AsString();
    if (paymentKindList_ != nullptr)
        terms.tipoMostrado = paymentKindList_->currentText();
    return terms;
}

// The box being typed in writes its value into the header first.
void ParcelasPanel::commitTypedBox() {
    // Does nothing when the panel's top-level window is not a Form.
    if (auto* form = qobject_cast<Form*>(window()))
        form->moveFocusToSink();
}

void ParcelasPanel::btnGerarParcelasClick() {
    // A refused plan keeps the previous titles. Either way the grid is rebuilt from titulos_.
    if (const std::optional<InstalmentPlan> plan = plano())
        guardarTitulos(*plan);
    reabrirParcelas();
}

void ParcelasPanel::guardarTitulos(const InstalmentPlan& plan) {
    // Replaces the whole plan, including any due dates that were changed by hand.
    titulos_ = plan;
    reabrirParcelas();
}

std::optional<InstalmentPlan> ParcelasPanel::plano() {
    // The commit comes first, so the terms include what is still being typed, for example NR_PREST
    // changed from 3 to 6 without leaving the box.
    commitTypedBox();
    const PaymentTerms terms = readTerms();
    if (const std::optional<PlanRefusal> refused = planRefusal(terms, kind_)) {
        showInformation(refused->message);
        // OnRefused is optional; with none set, only the message appears.
        if (OnRefused)
            OnRefused(refused->reason);
        return std::nullopt;
    }
    InstalmentPlan plan = planInstalments(terms, kind_);
    // Only an accepted plan writes into the header.
    keepInHeader(plan);
    return plan;
}

// The header keeps, unstored, the due day and the down payment the plan used.
void ParcelasPanel::keepInHeader(const InstalmentPlan& plan) {
    ClientDataset& row = header();
    // Edit() is called only from Browse, so a header already in Edit or Insert is written as it
    // is. The row is not posted here.
    if (row.State() == DatasetState::Browse)
        row.Edit();
    row.FieldByName(QStringLiteral("DIA_VENC")).setAsInteger(plan.diaVencimento);
    row.FieldByName(QStringLiteral("VALOR_ENTRADA")).setAsFloat(plan.valorEntrada);
}

void ParcelasPanel::exclui_parcelas() {
    titulos_.reset();
    reabrirParcelas();
}

namespace {

// The kept titles as the rows of the grid's dataset.
RowSet titleRows(const std::vector<FieldDef>& fields, const InstalmentPlan* plan,
                 const DocumentKind& kind) {
    // The columns always come from the field definitions, so with no plan the dataset keeps its
    // shape and has zero rows.
    std::vector<ColumnInfo> columns;
    for (const FieldDef& field : fields) columns.push_back({field.name, field.type, field.size});
    RowSet rows(std::move(columns));
    if (plan == nullptr)
        return rows;
    // Skips columns the table lacks (index -1), null values and invalid dates, leaving those cells
    // null. For example, an unpaid title with an invalid payment date keeps DATA_PAGAMENTO empty.
    auto set = [&rows](int row, const QString& column, const QVariant& value) {
        const int index = rows.columnIndex(column);
        if (index >= 0 && !value.isNull() &&
            (value.typeId() != QMetaType::QDate || value.toDate().isValid()))
            rows.setValue(row, index, value);
    };
    // CODIGO is the title's position counted from 1, which btnConfirmarClick uses to index back
    // into the plan. The third title gets CODIGO 3.
    int numero = 0;
    for (const TitleRow& titulo : plan->titulos) {
        const int row = rows.appendRow();
        set(row, kCodigo, ++numero);
        set(row, QStringLiteral("VALOR"), titulo.valor);
        set(row, kind.linkColumn, plan->documento);
        set(row, kind.partyColumn, plan->parte);
        set(row, kind.titleDateColumn, plan->data);
        set(row, kDataVencimento, titulo.vencimento);
        set(row, QStringLiteral("DATA_PAGAMENTO"), titulo.pagamento);
        set(row, QStringLiteral("ESTADO"), titulo.estado);
        set(row, QStringLiteral("DESCRICAO"), titulo.descricao);
    }
    return rows;
}

}  // namespace

void ParcelasPanel::reabrirParcelas() {
    // With nothing kept, a null plan is passed and the grid comes out empty.
    TBPARCELA->adoptRows(titleRows(TBPARCELA->FieldDefs(), titulos_ ? &*titulos_ : nullptr, kind_));
}

// ---- Due-date change.

void ParcelasPanel::DBGrid1CellClick() {
    // A closed or empty grid gives 0, the value for "none chosen".
    parcelaEscolhida_ = TBPARCELA->Active() && !TBPARCELA->IsEmpty()
                            ? TBPARCELA->FieldByName(kCodigo).AsInteger()
                            : 0;
}

void ParcelasPanel::DBGrid1DblClick() {
    abrirAlteracaoVencimento();
}

void ParcelasPanel::btnAlterarVencClick() {
    abrirAlteracaoVencimento();
}

void ParcelasPanel::AlterarDatadeVencimento1Click() {
    abrirAlteracaoVencimento();
}

// Opens the change on the grid's row; with no title there is nothing to
// change, and a window that hid the change's button has none.
void ParcelasPanel::abrirAlteracaoVencimento() {
    // The current row is read again here, because a double-click, the button or the menu item can
    // arrive without a cell click before it.
    DBGrid1CellClick();
    // isHidden() is true only when the widget was hidden itself. So a button the window hid blocks
    // the change, while one merely out of view does not.
    if (parcelaEscolhida_ == 0 || btnAlterarVenc->isHidden())
        return;
    PanelVencimento->show();
    // Fills the box with the title's current due date.
    txtDataVencimento->setText(DateToStr(TBPARCELA->FieldByName(kDataVencimento).AsDate()));
    txtDataVencimento->setFocus();
}

void ParcelasPanel::btnConfirmarClick() {
    // A text that is no date stops here with the conversion error; the panel stays open.
    const QDate vencimento = StrToDate(txtDataVencimento->Text());
    PanelVencimento->hide();
    // The chosen CODIGO selects titulos_[numero - 1], so CODIGO 2 changes the second title. With
    // no plan, or a number out of range, the edit is skipped but the grid is still rebuilt.
    const auto numero = static_cast<std::size_t>(parcelaEscolhida_);
    if (titulos_ && numero >= 1 && numero <= titulos_->titulos.size())
        titulos_->titulos[numero - 1].vencimento = vencimento;
    reabrirParcelas();
    // The rebuild replaces the rows, so Locate returns the cursor to the edited title by its
    // CODIGO.
    TBPARCELA->Locate(kCodigo, parcelaEscolhida_);
}

void ParcelasPanel::btnCancelarAlterarDataVencClick() {
    // Writes nothing; the kept titles and the grid stay as they were.
    PanelVencimento->hide();
}
