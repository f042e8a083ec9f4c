/*
 * Describes the purchases consult as one DocumentConsultKind and builds TFConsultaCompras on the
 * shared DocumentConsult window with it. comprasDoPeriodo supplies the list SQL and
 * colunasDasCompras the grid columns. consultaCompras gathers captions, refusals and behaviour
 * switches into a static value made on the first call. The window itself adds only its form
 * variable and the print button.
 */
#include "purchases/UConsultaCompras.h"

#include "forms/MenuWindows.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/Seams.h"

namespace {

// The default period spans 2000 to 2100 whatever today's date is, so the consult opens with every
// purchase dated in that range.
const QString kPeriodoInicial = QStringLiteral("01/01/2000");
const QString kPeriodoFinal = QStringLiteral("31/12/2100");

// Purchases of the period by date, then by code.
QStringList comprasDoPeriodo(bool) {
    return {QStringLiteral("select TCOMPRAS.*, TFORNECEDOR.DESCRICAO as FORNECEDORES,"),
            QStringLiteral("TTRANSPORTADORA.NOME as TRANSPORTADORAS,"),
            situacaoDoDocumento(DocumentKind::compra()),
            QStringLiteral("from TCOMPRAS"),
            QStringLiteral("left join TFORNECEDOR on TFORNECEDOR.CODIGO = TCOMPRAS.FORNECEDOR"),
            QStringLiteral("left join TTRANSPORTADORA on TTRANSPORTADORA.CODIGO = "
                           "TCOMPRAS.TRANSPORTADORA"),
            QStringLiteral("where TCOMPRAS.DATA >= :datainicial and TCOMPRAS.DATA <= :datafinal"),
            QStringLiteral("order by TCOMPRAS.DATA, TCOMPRAS.CODIGO")};
}

// Each column is given as a field name, a header and a sample text in the shape of its content.
// The two shared samples keep the name columns alike and the money columns alike.
std::vector<DocumentConsultColumn> colunasDasCompras() {
    const QString nome = QStringLiteral("MADEIREIRA SUL BRASILEIRA INDÚSTRIA");
    const QString valor = QStringLiteral("R$ 999.999,99");
    return {{QStringLiteral("CODIGO"), QStringLiteral("CÓD."), QStringLiteral("0000000")},
            {QStringLiteral("FORNECEDORES"), QStringLiteral("FORNECEDOR"), nome},
            {QStringLiteral("NR_NOTA"), QStringLiteral("N° NOTA"), QStringLiteral("0000000000")},
            {QStringLiteral("DATA"), QStringLiteral("DATA"), QStringLiteral("00/00/0000")},
            {QStringLiteral("TIPO"), QStringLiteral("COND.PAG."), QStringLiteral("CARTÃO À PRAZO")},
            {QStringLiteral("TOTAL_BRUTO"), QStringLiteral("TOTAL BRUTO"), valor},
            {QStringLiteral("VALOR_DESCONTOS"), QStringLiteral("DESCONTO"), valor},
            {QStringLiteral("VALOR_TOTAL"), QStringLiteral("TOTAL"), valor},
            {QStringLiteral("VALOR_FRETE"), QStringLiteral("FRETE"), valor},
            {QStringLiteral("TRANSPORTADORAS"), QStringLiteral("TRANSPORTADORA"), nome}};
}

}  // namespace

const DocumentConsultKind& consultaCompras() {
    // Designated initializers must follow the member order of DocumentConsultKind. restRow false
    // writes no row for the rest of a partial settlement. proposedValue formats the suggested
    // value with FloatToStr.
    static const DocumentConsultKind kind{
        .document = DocumentKind::compra(),
        .caption = QStringLiteral("Sorvani - Consulta de Compras"),
        .listName = QStringLiteral("COMPRAS"),
        .listSql = comprasDoPeriodo,
        .joinedNames = {QStringLiteral("FORNECEDORES"), QStringLiteral("TRANSPORTADORAS")},
        .columns = colunasDasCompras(),
        .defaultPeriod =
            [](const QDate&) {
                // The reference date is ignored, and the same two fixed texts are always returned.
                return PeriodTexts{kPeriodoInicial, kPeriodoFinal};
            },
        .sumCaption = QStringLiteral("Valor das Compras: "),
        .itemsCaption = QStringLiteral("ITENS DA COMPRA"),
        .deleteCaption = QStringLiteral("Excluir Compra"),
        .exitButtonName = QStringLiteral("SpeedButton2"),
        .settlementPanel = QStringLiteral("Panel7"),
        .deleteRefusal =
            QStringLiteral("É necessário estar logado como administrador para excluir compras"),
        .beingEnteredRefusal = QStringLiteral(
            "Esta compra ainda está sendo lançada em outro computador e não pode ser excluída!"),
        .proposedValue = [](double valor) { return FloatToStr(valor); },
        .restRow = false,
        .stockReturn = StockReturn::ByMovementRows,
    };
    return kind;
}

TFConsultaCompras::TFConsultaCompras(QWidget* owner) : DocumentConsult(owner, consultaCompras()) {
    setObjectName(QStringLiteral("FConsultaCompras"));
}

Form* TFConsultaCompras::formVariable() const {
    return FConsultaCompras;
}

// The filter belongs to the purchase reports, opened by its class name.
void TFConsultaCompras::SpeedButton1Click() {
    // Shows modally whatever the registry builds for this name, with this consult as owner.
    showModal(createMenuWindow(QStringLiteral("TFFiltroRelatorioCompraPeriodo"), this));
}
