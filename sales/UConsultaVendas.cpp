/*
 * Describes the sales consult as a DocumentConsultKind, a static description read by the generic
 * document consult. It covers the list query, columns, captions, default period, refusal messages,
 * the proposed settlement value and the stock handling on delete. The window class adds only two
 * things to it: the reprint of a sale's voucher and the receipt offered after an instalment is
 * settled.
 */
#include "sales/UConsultaVendas.h"

#include "platform/data/ClientDataset.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/Seams.h"
#include "sales/UImpressaoRecibo.h"
#include "sales/URComprovanteVenda.h"

namespace {

// The proposed value rounds to cents (an instalment of 33.3333 shows 33,33).
constexpr double kArredondamento = 0.001;

// Sales of the period, newest first; with the filter, those of the client
// whose code is typed, nothing when no client has that code.
QStringList vendasDoPeriodo(bool porCliente) {
    // situacaoDoDocumento must supply the last selected column, because the line before it ends in
    // a comma and the next one begins with "from".
    QStringList sql = {
        QStringLiteral(
            "select TVENDAS.*, TCLIENTE.NOME as CLIENTES, TVENDEDOR.NOME as VENDEDORES,"),
        situacaoDoDocumento(DocumentKind::venda()),
        QStringLiteral("from TVENDAS"),
        QStringLiteral("left join TCLIENTE on TCLIENTE.CODIGO = TVENDAS.CLIENTE"),
        QStringLiteral("left join TVENDEDOR on TVENDEDOR.CODIGO = TVENDAS.VENDEDOR"),
        QStringLiteral("where TVENDAS.DATA >= :datainicial and TVENDAS.DATA <= :datafinal")};
    if (porCliente)
        sql << QStringLiteral("and TVENDAS.CLIENTE = (select C.CODIGO from TCLIENTE C")
            << QStringLiteral("where C.CODIGO = :parte)");
    // Sales are ordered by date only, so sales of the same day have no set order among themselves.
    sql << QStringLiteral("ORDER BY TVENDAS.DATA DESC");
    return sql;
}

std::vector<DocumentConsultColumn> colunasDasVendas() {
    // One long sample name and one money sample are shared by all name columns and all money
    // columns.
    const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA COSTA");
    const QString valor = QStringLiteral("R$ 999.999,99");
    return {{QStringLiteral("CODIGO"), QStringLiteral("CÓD."), QStringLiteral("0000000")},
            {QStringLiteral("CLIENTES"), QStringLiteral("CLIENTE"), nome},
            {QStringLiteral("VENDEDORES"), QStringLiteral("VENDEDOR"), nome},
            {QStringLiteral("NR_NOTA"), QStringLiteral("N° NOTA"), QStringLiteral("0000000000")},
            {QStringLiteral("DATA"), QStringLiteral("DATA"), QStringLiteral("00/00/0000")},
            {QStringLiteral("TIPO"), QStringLiteral("COND.PAG."), QStringLiteral("CARTÃO À PRAZO")},
            {QStringLiteral("TOTAL_BRUTO"), QStringLiteral("TOTAL BRUTO"), valor},
            {QStringLiteral("VALOR_DESCONTOS"), QStringLiteral("DESCONTO"), valor},
            {QStringLiteral("VALOR_TOTAL"), QStringLiteral("TOTAL"), valor}};
}

}  // namespace

const DocumentConsultKind& consultaVendas() {
    // Built once on first use and returned by reference, so every sales consult window reads the
    // same description.
    static const DocumentConsultKind kind{
        .document = DocumentKind::venda(),
        .caption = QStringLiteral("Sorvani - Consulta de Vendas"),
        .listName = QStringLiteral("VENDAS"),
        .listSql = vendasDoPeriodo,
        .joinedNames = {QStringLiteral("CLIENTES"), QStringLiteral("VENDEDORES")},
        .columns = colunasDasVendas(),
        .defaultPeriod = [](const QDate& today) { return periodoUltimosDias(today, 1); },
        .partyChain = QStringLiteral("CLIENTE"),
        .partyNameColumn = QStringLiteral("NOME"),
        .partyCaption = QStringLiteral("Cliente:"),
        .partyFilterCaption = QStringLiteral("Filtrar por Cliente"),
        .sumCaption = QStringLiteral("Valor das Vendas: "),
        .itemsCaption = QStringLiteral("ITENS DA VENDA"),
        .deleteCaption = QStringLiteral("Excluir Venda"),
        .exitButtonName = QStringLiteral("btnSair"),
        .settlementPanel = QStringLiteral("Panel7"),
        .deleteRefusal =
            QStringLiteral("É necessário estar logado como administrador para excluir vendas"),
        .beingEnteredRefusal = QStringLiteral(
            "Esta venda ainda está sendo lançada em outro computador e não pode ser excluída!"),
        .proposedValue =
            [](double valor) {
                // Example: 2.345 plus 0.001 is 2.346, which shows as 2.35; the picture keeps a
                // leading 0 for values below 1.
                return FormatFloat(QStringLiteral("######0.00"), valor + kArredondamento);
            },
        .restRow = true,
        .stockReturn = StockReturn::ByItems,
    };
    return kind;
}

TFConsultaVendas::TFConsultaVendas(QWidget* owner) : DocumentConsult(owner, consultaVendas()) {
    setObjectName(QStringLiteral("FConsultaVendas"));
}

Form* TFConsultaVendas::formVariable() const {
    return FConsultaVendas;
}

void TFConsultaVendas::SpeedButton1Click() {
    // A code of 0 prints nothing.
    const qint64 venda = documentoSelecionado();
    if (venda != 0)
        documentarVenda(this, venda);
}

void TFConsultaVendas::afterSettled(qint64 titulo, qint64 documento) {
    // Answering no only skips the receipt; the instalment is already settled by then.
    if (!confirm(QStringLiteral("Você deseja imprimir o recibo?")))
        return;
    // The receipt prints only when the settled instalment's code is found in TBPARCELA.
    if (TBPARCELA->Locate(QStringLiteral("CODIGO"), titulo))
        imprimirReciboParcela(this, titulo, documento);
}
