/*
 * Maintains raw-material records on the registration pattern. layOutFields builds controls bound
 * to the window's dataset, and connectMaterialHandlers wires their keys and buttons. Novo and
 * Alterar record two stock values: the stock as loaded and the stock the database holds. saveRow
 * uses them to store only the user's change in stock, added to the column, so stock moved
 * elsewhere meanwhile is kept. Salvar then offers to re-price with the code and price taken before
 * saving. The supplier button uses the supplier window in search mode and reads the code it leaves
 * in CodigoFornecedorSelecionado.
 */
#include "production/UMateriaPrima.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "core/CodeRules.h"
#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "platform/data/ApplyKeepingTyped.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "production/ReprecificacaoMateria.h"
#include "production/UConsultaMateriaPrima.h"

namespace {

// Field names used in several places: for layout, reads, writes and Locate.
const QString kCodigo = QStringLiteral("CODIGO");
const QString kEstoqueAtual = QStringLiteral("ESTOQUE_ATUAL");
const QString kPrecoCompra = QStringLiteral("PRECO_COMPRA");
const QString kCodigoBarras = QStringLiteral("CODIGOBARRAS");
const QString kFornecedor = QStringLiteral("FORNECEDOR");

// Widths of the short boxes, in characters of the window's font.
constexpr int kCodeCharacters = 8;
constexpr int kNumberCharacters = 18;
constexpr int kUnitCharacters = 8;
constexpr int kListCharacters = 45;
constexpr int kObservationLines = 4;
// Added to four line spacings to give the memo's height: a spacing of 15 gives 15*4+12 = 72.
constexpr int kMemoPadding = 12;

// Built once on first call. The combo is a drop-down that also takes typed text, so these units
// are offers, not the only values allowed.
const QStringList& unidades() {
    static const QStringList list{
        QStringLiteral("UN"), QStringLiteral("CX"),  QStringLiteral("FR"),  QStringLiteral("AMP"),
        QStringLiteral("MM"), QStringLiteral("CM"),  QStringLiteral("M"),   QStringLiteral("KG"),
        QStringLiteral("G"),  QStringLiteral("MG"),  QStringLiteral("T"),   QStringLiteral("MT"),
        QStringLiteral("KL"), QStringLiteral("ML"),  QStringLiteral("L"),   QStringLiteral("CL"),
        QStringLiteral("M3"), QStringLiteral("CM3"), QStringLiteral("CC3"), QStringLiteral("MM3")};
    return list;
}

QPushButton* speedButton(QWidget* parent, const char* name, const QString& caption,
                         const QString& hint) {
    QPushButton* button = makePickerButton(parent, name, caption);
    button->setToolTip(hint);
    return button;
}

// The stock of the material as the database holds it now (0 when empty or gone).
double estoqueGravado(qint64 materia) {
    return Query::scalarFloat(
        *DM->SQLConnection1,
        QStringLiteral("select ESTOQUE_ATUAL from TMATERIA_PRIMA where CODIGO = :materia"),
        {{QStringLiteral("materia"), materia}});
}

// Consultar and the picked code share CodigoMateriaPrimaSelecionada. Each relation check names a
// caption fragment, a table and the column in that table that holds the material's code.
RegistrationConfig materiaPrimaConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("MATERIAPRIMA");
    config.caption = QStringLiteral("Cadastro de Matérias Primas");
    config.searchPage = false;
    config.consultWindow = [](QWidget* owner) -> Form& {
        return createForm(FConsultaMateriaPrima, owner);
    };
    config.consultedCode = &CodigoMateriaPrimaSelecionada;
    config.noRightText = QStringLiteral(
        "É necessário estar logado como administrador para excluir matérias primas!");
    config.relationChecks = {
        {QStringLiteral(" Composição de Produtos"), QStringLiteral("TITEM_MATERIA_DO_PRODUTO"),
         QStringLiteral("MATERIA")},
        {QStringLiteral(", Entradas e Saídas de Matérias Primas"), QStringLiteral("TMOV_MATERIA"),
         QStringLiteral("MATERIA")},
        {QStringLiteral(", Ordens de Produção"), QStringLiteral("TITEM_MAT_ORDEM_PRODUCAO"),
         QStringLiteral("MATERIA_PRIMA")},
        {QStringLiteral(", Compras de Matérias Primas"),
         QStringLiteral("TITEN_COMPRAS_MATERIA_PRIMA"), QStringLiteral("MATERIA")},
    };
    config.relatedText = QStringLiteral(
        "Não é possível excluir esta matéria prima pois ela está ligada a outros registros do "
        "sistema!");
    config.successMessage = false;
    config.shortcuts = ShortcutGating::None;
    config.pickedCode = &CodigoMateriaPrimaSelecionada;
    config.storeCodeOnClose = true;
    return config;
}

}  // namespace

// The base class receives the configuration before the fields are laid out and the handlers
// connected.
TFMateriaPrima::TFMateriaPrima(QWidget* owner) : RegistrationWindow(owner, materiaPrimaConfig()) {
    setObjectName(QStringLiteral("FMateriaPrima"));
    layOutFields();
    connectMaterialHandlers();
}

Form* TFMateriaPrima::formVariable() const {
    return FMateriaPrima;
}

// The code comes from codigoBarrasInterno; btnCodigoBarrasClick passes it the current row's code.
QString TFMateriaPrima::gerar_codbarras(qint64 codigo) {
    return codigoBarrasInterno(codigo);
}

bool TFMateriaPrima::IsNumeric(const QString& text) {
    return ::IsNumeric(text);
}

// ---- layout

void TFMateriaPrima::layOutFields() {
    QWidget* area = fieldsArea();
    // The code box is always disabled, so the code is never typed, and setFirstField starts on
    // DBEdit2.
    DBEdit1 = addEdit("DBEdit1", QStringLiteral("CÓDIGO"), kCodigo, CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    DBEdit2 =
        addEdit("DBEdit2", QStringLiteral("CÓDIGO INTERNO"), QStringLiteral("CODIGO_INTERNO"));
    DBEdit3 = addEdit("DBEdit3", QStringLiteral("NOME"), QStringLiteral("NOME"));
    // The code box and the description list are both bound to FORNECEDOR, so either one changes
    // the same field. The list takes its descriptions from DM->DSFORNECEDOR, keyed by CODIGO.
    DBEdit4 = makeEdit(kFornecedor);
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    DBLookupComboBox1 = new DBLookupComboBox(area);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(DM->DSFORNECEDOR);
    DBLookupComboBox1->setKeyField(kCodigo);
    DBLookupComboBox1->setListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBox1->setDataSource(dataSource());
    DBLookupComboBox1->setDataField(kFornecedor);
    DBLookupComboBox1->setMinimumContentsLength(kListCharacters);
    btnFornecedor = speedButton(area, "btnFornecedor", QStringLiteral("Buscar"),
                                QStringLiteral("Consulta de Fornecedores"));
    addRow(QStringLiteral("FORNECEDOR"), {DBEdit4, DBLookupComboBox1, btnFornecedor});
    DBEdit5 = addEdit("DBEdit5", QStringLiteral("REFERÊNCIA"), QStringLiteral("REFERENCIA"));
    DBEdit6 = makeEdit(kCodigoBarras, CharCase::Normal);
    DBEdit6->setObjectName(QStringLiteral("DBEdit6"));
    btnCodigoBarras =
        speedButton(area, "btnCodigoBarras", QStringLiteral("Gerar Código"),
                    QStringLiteral("Recalcular código de barras de acordo com o CÓDIGO"));
    addRow(QStringLiteral("CÓDIGO DE BARRAS"), {DBEdit6, btnCodigoBarras});
    DBEdit7 = addEdit("DBEdit7", QStringLiteral("ESTOQUE ATUAL"), kEstoqueAtual);
    DBComboBox1 = new DBComboBox(area);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setStyle(ComboStyle::DropDown);
    DBComboBox1->setCharCase(CharCase::Upper);
    DBComboBox1->setItems(unidades());
    DBComboBox1->setDataSource(dataSource());
    DBComboBox1->setDataField(QStringLiteral("UNIDADE"));
    addDataRow(QStringLiteral("UNIDADE"), DBComboBox1);
    DBEdit8 = addEdit("DBEdit8", QStringLiteral("PREÇO DE COMPRA"), kPrecoCompra);
    DBEdit9 = addEdit("DBEdit9", QStringLiteral("ESTOQUE MÍNIMO RECOMENDÁVEL"),
                      QStringLiteral("ESTOQUE_MINIMO"));
    DBEdit10 = addEdit("DBEdit10", QStringLiteral("ESTOQUE MÁXIMO RECOMENDÁVEL"),
                       QStringLiteral("ESTOQUE_MAXIMO"));
    DBMemo1 = makeMemo(QStringLiteral("OBSERVACAO"),
                       fontMetrics().lineSpacing() * kObservationLines + kMemoPadding);
    addRow(QStringLiteral("OBSERVAÇÃO"), {DBMemo1});
    for (QWidget* code : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit4)})
        setWidthInCharacters(code, kCodeCharacters);
    for (DBEdit* number : {DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        setWidthInCharacters(number, kNumberCharacters);
    setWidthInCharacters(DBComboBox1, kUnitCharacters);
    for (QWidget* control :
         {static_cast<QWidget*>(DBLookupComboBox1), static_cast<QWidget*>(btnFornecedor),
          static_cast<QWidget*>(btnCodigoBarras)})
        addDataControl(control);
    setFirstField(DBEdit2);
}

// The supplier list moves back with Backspace; the unit box, which also takes
// typed text, keeps Backspace for the text. Both move on with Enter.
void TFMateriaPrima::connectMaterialHandlers() {
    using W = TFMateriaPrima;
    // Returning true marks Backspace as handled, after focus moves back. Any other key returns
    // false and keeps its default handling.
    DBLookupComboBox1->OnKeyDown = [this](QKeyEvent& key) {
        if (key.key() != Qt::Key_Backspace)
            return false;
        DBLookupComboBox1->behaviour().moveFocus(false);
        return true;
    };
    DBComboBox1->behaviour().setKeyMoves(KeyMoves::DropDown);
    connectHandler(btnFornecedor, &QPushButton::clicked, this, &W::btnFornecedorClick);
    connectHandler(btnCodigoBarras, &QPushButton::clicked, this, &W::btnCodigoBarrasClick);
}

// ---- operations

void TFMateriaPrima::btnNovoClick() {
    // After the base insert, both values are recorded. For a code the database doesn't hold,
    // estoqueGravado gives 0, so a new material's typed stock goes in as a difference from 0.
    RegistrationWindow::btnNovoClick();
    estoqueCarregado_ = dataset().FieldByName(kEstoqueAtual).Value();
    estoqueLido_ = estoqueGravado(currentCode());
}

// The row is read again first: the stock shown is the one the difference counts from.
void TFMateriaPrima::btnAlterarClick() {
    // A closed or empty list leaves nothing to edit, so nothing is recorded.
    if (!dataset().Active() || dataset().IsEmpty())
        return;
    dataset().RefreshRecord();
    estoqueCarregado_ = dataset().FieldByName(kEstoqueAtual).Value();
    estoqueLido_ = estoqueGravado(currentCode());
    // The base edit runs after the values are read from the refreshed row.
    RegistrationWindow::btnAlterarClick();
}

void TFMateriaPrima::btnSalvarClick() {
    moveFocusToSink();
    // The code and price are read before the base save, which stores the row;
    // reprecificarMateriaPrima receives these values.
    const qint64 codigo = currentCode();
    const double precoCompra = dataset().FieldByName(kPrecoCompra).AsFloat();
    RegistrationWindow::btnSalvarClick();
    if (confirm(kAtualizarPrecosCompostos))
        reprecificarMateriaPrima(codigo, precoCompra);
}

// Entries, exits, purchases and orders of other desktops move the stock
// while the row is edited: only what the person changed is added to it.
void TFMateriaPrima::saveRow() {
    ClientDataset& materia = dataset();
    Field& estoque = materia.FieldByName(kEstoqueAtual);
    const QVariant digitado = estoque.Value();
    // Suppose editing began at 50, both as loaded and as read, and the user typed 45: the
    // difference is -5. If another desktop raised the stored stock to 70 meanwhile, adding -5
    // leaves 65, not 45.
    const double diferenca = estoque.AsFloat() - estoqueLido_;
    const qint64 codigo = currentCode();
    // The field goes back to the loaded value, so the stock changes only by the difference added
    // in the same operation.
    estoque.setValue(estoqueCarregado_);
    try {
        applyKeepingTyped(materia, [&] {
            // A zero difference leaves the stock column untouched.
            if (diferenca != 0)
                addToColumn(materia, kEstoqueAtual, diferenca, codigo);
        });
    } catch (...) {
        // The row is back in editing: the stock shows what was typed again.
        if (materia.State() != DatasetState::Browse)
            materia.FieldByName(kEstoqueAtual).setValue(digitado);
        throw;
    }
    // After storing, the list is positioned on the saved row again by its code.
    materia.Locate(kCodigo, codigo);
}

void TFMateriaPrima::btnFornecedorClick() {
    // The selection is reset to 0 first, so a search closed without a choice gives 0 and changes
    // nothing.
    ModoPesquisa = true;
    CodigoFornecedorSelecionado = 0;
    showMenuWindowOnSearchPage(QStringLiteral("TFFornecedor"), this);
    // The code is also ignored when the row isn't being edited.
    if (CodigoFornecedorSelecionado <= 0 || dataset().State() == DatasetState::Browse)
        return;
    dataset().FieldByName(kFornecedor).setAsInteger(CodigoFornecedorSelecionado);
    focusNextAfter(DBLookupComboBox1);
}

void TFMateriaPrima::btnCodigoBarrasClick() {
    // The barcode is replaced only while editing, and from the current row's code.
    if (dataset().State() == DatasetState::Browse)
        return;
    dataset().FieldByName(kCodigoBarras).setAsString(gerar_codbarras(currentCode()));
}

// ---- show and close

void TFMateriaPrima::FormShow() {
    // The supplier list feeds the description list, so it is opened with the window's own rows.
    for (ClientDataset* rows : {&dataset(), DM->TBFORNECEDOR})
        if (!rows->Active())
            rows->Open();
    navegar();
}

// The pattern has cancelled a pending edit already: the row now current is
// a stored one, never a dropped placeholder.
void TFMateriaPrima::FormClose() {
    RegistrationWindow::FormClose();
    CodigoMateriaPrimaProduto = CodigoMateriaPrimaSelecionada;
}
