/*
 * Asks for a cost centre and builds the report of its stock movements. FormShow fills the combo
 * with the cost centres' descriptions. montar_relatorio finds the code of the chosen description,
 * creates the report window, and gives its query and its export dataset the same SQL and code.
 * builtReport and exportDataset reach that report window, so montar_relatorio must have run first.
 */
#include "registrations/UFiltroCentroCusto.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "platform/ui/Seams.h"
#include "registrations/URelatorioCentro.h"

TFFiltroCentroCusto::TFFiltroCentroCusto(QWidget* owner) : ReportFilterWindow(owner, true) {
    setObjectName(QStringLiteral("FFiltroCentroCusto"));
    setWindowTitle(QStringLiteral("Filtro de Relatório de Centro de Custo"));
    Label1 = new QLabel(QStringLiteral("Selecione um Centro de Custo: "), inputs());
    CBCentro = new QComboBox(inputs());
    CBCentro->setObjectName(QStringLiteral("CBCentro"));
    // Typing is allowed so a description can be entered, but typed text is never added to the
    // list; montar_relatorio looks the text up.
    CBCentro->setEditable(true);
    CBCentro->setInsertPolicy(QComboBox::NoInsert);
    CBCentro->setMinimumWidth(380);
    auto* layout = new QVBoxLayout(inputs());
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(Label1);
    layout->addWidget(CBCentro);
    adjustSize();
}

Form* TFFiltroCentroCusto::formVariable() const {
    return FFiltroCentroCusto;
}

void TFFiltroCentroCusto::FormShow() {
    // On every show the version data is read again and the products are refreshed or opened.
    DM->TBVERSAO->Close();
    DM->TBVERSAO->Open();
    if (DM->TBPRODUTOS->Active()) {
        DM->TBPRODUTOS->Refresh();
    } else {
        DM->TBPRODUTOS->Open();
    }
    ClientDataset& centros = *DM->TBCENTRO;
    if (!centros.Active()) {
        centros.Open();
    }
    // The combo is cleared before refilling, so showing the window again does not repeat the
    // descriptions.
    CBCentro->clear();
    const int descricao = centros.FieldByName(QStringLiteral("DESCRICAO")).Index();
    for (int row = 0; row < centros.RecordCount(); ++row) {
        CBCentro->addItem(centros.displayTextAt(row, descricao));
    }
}

void TFFiltroCentroCusto::montar_relatorio() {
    ClientDataset& centros = *DM->TBCENTRO;
    if (!centros.Active()) {
        centros.Open();
    }
    qint64 codigo = 0;
    // A description that is not found shows a message but does not stop the build: codigo stays 0
    // and the report is built for code 0.
    if (centros.Locate(QStringLiteral("DESCRICAO"), CBCentro->currentText())) {
        codigo = centros.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    } else {
        showInformation(QStringLiteral("Centro de Custo não encontrado!"));
    }

    // The report window is owned by this filter.
    FRelatorioCentro = new TFRelatorioCentro(this);
    FRelatorioCentro->Explicacao->setCaption(
        QStringLiteral("Este relatório diz respeito as movimentações do centro de custo: ") +
        CBCentro->currentText());
    Query& query = *FRelatorioCentro->QRelatorio;
    query.Close();
    query.SQL().clear();
    // Left joins keep movements that have no product, supplier or customer; their names then come
    // back null.
    query.SQL() << "select TMOVIMENTACAO.CODIGO "
                << ", TMOVIMENTACAO.QUANTIDADE "
                << ", TMOVIMENTACAO.PRECO_UNITARIO "
                << ", TMOVIMENTACAO.PRECO_TOTAL "
                << ", TMOVIMENTACAO.DATA "
                << ", TMOVIMENTACAO.HORARIO "
                << ", TMOVIMENTACAO.NOTA_COMPRA "
                << ", TMOVIMENTACAO.PRODUTO AS CODIGOPRODUTO"
                << ", TPRODUTO.DESCRICAO as produto "
                << ", TFORNECEDOR.DESCRICAO as fornecedor "
                << ", TCLIENTE.NOME as cliente "
                << ", TMOVIMENTACAO.TIPO "
                << "from TMOVIMENTACAO "
                << "left join TPRODUTO on(TMOVIMENTACAO.PRODUTO = TPRODUTO.CODIGO) "
                << "left join TFORNECEDOR on(TMOVIMENTACAO.FORNECEDOR = TFORNECEDOR.CODIGO) "
                << "left join TCLIENTE on(TMOVIMENTACAO.CLIENTE = TCLIENTE.CODIGO) "
                << "where TMOVIMENTACAO.CENTRO_CUSTO = :codigo";
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    query.Open();
    query.FieldByName(QStringLiteral("PRECO_UNITARIO")).setCurrency(true);
    query.FieldByName(QStringLiteral("PRECO_TOTAL")).setCurrency(true);

    // The export dataset gets the query's text and code but stays closed until exportDataset opens
    // it.
    ClientDataset& rows = *FRelatorioCentro->TBRelatorio;
    rows.Close();
    rows.setCommandText(query.text());
    rows.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
}

Report& TFFiltroCentroCusto::builtReport() {
    return *FRelatorioCentro->QuickRep1;
}

ClientDataset& TFFiltroCentroCusto::exportDataset() {
    ClientDataset& rows = *FRelatorioCentro->TBRelatorio;
    rows.Open();
    // The dataset is placed on its first row before export.
    rows.First();
    return rows;
}

QString TFFiltroCentroCusto::exportTitle() const {
    return QStringLiteral("Relatório de Centro de Custo");
}
