/*
 * Shows a lookup of raw materials. TBMATPRIM reads TMATERIA_PRIMA ordered by code, and a read-only
 * grid shows seven of its columns. Typing in txtBusca narrows the rows through a chain of filters
 * in which the first filter that keeps any row wins. Enter, a double click or Sair closes the
 * window, and FormClose leaves the current row's code in CodigoMateriaPrimaSelecionada. FormShow
 * reopens the dataset, so each showing reads the table again.
 */
#include "production/UConsultaMateriaPrima.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/CodeRules.h"
#include "core/ModeVariables.h"
#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");

struct Coluna {
    const char* field;
    const char* title;
    const char* sample;  // the widest text the column usually holds
};

constexpr Coluna kColunas[] = {
    {"CODIGO", "CÓDIGO", "0000000"},
    {"CODIGO_INTERNO", "CÓDIGO INTERNO", "MP-00000-INOX"},
    {"NOME", "NOME", "CHAPA DE AÇO GALVANIZADO ZINCADO 2 MM BOBINA LAMINADA"},
    {"UNIDADE", "UN", "CM3"},
    {"REFERENCIA", "REFERÊNCIA", "REF-ABNT-NBR-00000"},
    {"ESTOQUE_ATUAL", "ESTOQUE ATUAL", "1.234.567,000"},
    {"PRECO_COMPRA", "PREÇO COMPRA", "R$ 1.234.567,00"},
};

// A field of the row a filter reads.
Field& campo(const ClientDataset& rows, int index) {
    // Filters receive the dataset as const, but Fields needs a non-const one; the predicates below
    // only read through the field they get.
    return const_cast<ClientDataset&>(rows).Fields(index);
}

}  // namespace

TFConsultaMateriaPrima::TFConsultaMateriaPrima(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FConsultaMateriaPrima"));
    setWindowTitle(QStringLiteral("Consulta de Matérias Primas"));
    TBMATPRIM = new ClientDataset(this);
    TBMATPRIM->setObjectName(QStringLiteral("TBMATPRIM"));
    TBMATPRIM->setConnection(DM->SQLConnection1.get());
    TBMATPRIM->setCommandText(QStringLiteral("select * from TMATERIA_PRIMA order by CODIGO"));
    TBMATPRIM->setKeyFields(kCodigo);
    TBMATPRIM->setFieldDefs(
        schema::fieldDefs(*schema::findTable(QStringLiteral("TMATERIA_PRIMA"))));
    DSMATPRIM = new DataSource(TBMATPRIM, this);
    DSMATPRIM->setObjectName(QStringLiteral("DSMATPRIM"));
    buildWindow();
    connectHandlers();
    setWindowState(Qt::WindowMaximized);
}

Form* TFConsultaMateriaPrima::formVariable() const {
    return FConsultaMateriaPrima;
}

// Forwards to the free IsNumeric function, qualified with :: because this member has the same
// name.
bool TFConsultaMateriaPrima::IsNumeric(const QString& text) {
    return ::IsNumeric(text);
}

void TFConsultaMateriaPrima::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("BUSCA: "), this);
    txtBusca = new Edit(this);
    txtBusca->setObjectName(QStringLiteral("txtBusca"));
    // Typed text is upper-cased, so the exact REFERENCIA comparison only matches references stored
    // in upper case.
    txtBusca->setCharCase(CharCase::Upper);
    label->setBuddy(txtBusca);
    SpeedButton2 = makeButton(this, "SpeedButton2", QStringLiteral("Sair"));
    row->addWidget(label);
    row->addWidget(txtBusca, 1);
    row->addWidget(SpeedButton2);
    layout->addLayout(row);
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DSMATPRIM);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    for (const Coluna& coluna : kColunas)
        DBGrid1->addColumnFitting(QString::fromLatin1(coluna.field),
                                  QString::fromUtf8(coluna.title),
                                  QString::fromUtf8(coluna.sample));
    layout->addWidget(DBGrid1, 1);
    focusSink();
}

void TFConsultaMateriaPrima::connectHandlers() {
    using W = TFConsultaMateriaPrima;
    connectHandler(txtBusca, &QLineEdit::textChanged, this, &W::txtBuscaChange);
    connectHandler(SpeedButton2, &QPushButton::clicked, this, &W::SpeedButton2Click);
    connectHandler(DBGrid1, &DBGrid::DblClick, this, &W::DBGrid1DblClick);
    // Returning true consumes the key: Enter or Down moves focus to the grid, and every other key
    // stays with the edit.
    txtBusca->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        DBGrid1->setFocus(Qt::OtherFocusReason);
        return true;
    };
    // In the grid, Enter closes the window, leaving the highlighted row as the selection, and
    // Escape returns focus to the search box.
    DBGrid1->OnKeyDown = [this](QKeyEvent& key) {
        if (isEnterKey(key)) {
            close();
            return true;
        }
        if (key.key() == Qt::Key_Escape) {
            txtBusca->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    };
}

void TFConsultaMateriaPrima::FormShow() {
    // Close followed by Open rereads the table, so materials added since the last showing appear.
    TBMATPRIM->Close();
    TBMATPRIM->Open();
    txtBusca->setFocus(Qt::OtherFocusReason);
}

// Leaves the filter applied and reports whether any row passes it; after a false return the next
// attempt replaces the filter.
bool TFConsultaMateriaPrima::tryFilter(const std::function<bool(const ClientDataset&)>& predicate) {
    TBMATPRIM->setFilterPredicate(predicate);
    TBMATPRIM->setFiltered(true);
    return !TBMATPRIM->IsEmpty();
}

void TFConsultaMateriaPrima::txtBuscaChange(const QString& text) {
    // Any earlier filter is dropped first, so empty text shows every row. An inactive dataset, one
    // not yet shown, is not filtered.
    TBMATPRIM->setFiltered(false);
    TBMATPRIM->setFilterPredicate({});
    if (text.isEmpty() || !TBMATPRIM->Active())
        return;
    // Each column index is looked up once when the predicate is built, not once per row.
    auto contains = [this, text](const char* column) {
        const int index = TBMATPRIM->FieldByName(QString::fromLatin1(column)).Index();
        return [index, text](const ClientDataset& rows) {
            return rows.FieldContainsText(index, text);
        };
    };
    const int referencia = TBMATPRIM->FieldByName(QStringLiteral("REFERENCIA")).Index();
    const int codigo = TBMATPRIM->FieldByName(kCodigo).Index();
    bool numero = false;
    const qint64 valor = text.toLongLong(&numero);
    // Filters are tried in this order, and the first that keeps a row stays applied. For example,
    // with "123" the chain tries CODIGO_INTERNO containing 123, then REFERENCIA equal to 123, then
    // CODIGO = 123 (the text is numeric and parses, and null codes are skipped), then CODIGOBARRAS
    // containing it, then NOME containing it.
    if (tryFilter(contains("CODIGO_INTERNO")) ||
        tryFilter([referencia, text](const ClientDataset& rows) {
            return campo(rows, referencia).AsString() == text;
        }) ||
        (IsNumeric(text) && numero && tryFilter([codigo, valor](const ClientDataset& rows) {
             return !campo(rows, codigo).IsNull() && campo(rows, codigo).AsInteger() == valor;
         })) ||
        tryFilter(contains("CODIGOBARRAS")) || tryFilter(contains("NOME")))
        return;
    // When no filter matches, the full list is shown again rather than an empty grid.
    TBMATPRIM->setFiltered(false);
    TBMATPRIM->setFilterPredicate({});
}

void TFConsultaMateriaPrima::DBGrid1DblClick() {
    close();
}

void TFConsultaMateriaPrima::SpeedButton2Click() {
    close();
}

void TFConsultaMateriaPrima::FormClose() {
    // The current row's code is used, or 0 when the dataset is closed or shows no rows.
    CodigoMateriaPrimaSelecionada = TBMATPRIM->Active() && !TBMATPRIM->IsEmpty()
                                        ? TBMATPRIM->FieldByName(kCodigo).AsInteger()
                                        : 0;
}
