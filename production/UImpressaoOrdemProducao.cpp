/*
 * Builds and fills the printed production order. The constructor creates the three per-order lists
 * first, because the band builders bind them, then adds these bands: a page header holding the
 * company block, a seven-line order block and the "Produtos" column heads; a zero-height detail;
 * one sub-detail per list; and a footer. abrirOrdem must key and open the lists before the report
 * is previewed. Each time the page header prints, QRBand2BeforePrint fills the company block and
 * the order captions from DM->TBORDEM_PRODUCAO's current row, and takes the responsible employee's
 * name from DM->TBVENDEDOR.
 */
#include "production/UImpressaoOrdemProducao.h"

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/FormatSettings.h"

namespace {

// One picture serves both the header's money captions, through FormatFloat, and the display format
// of the materials list's CUSTO and SUBTOTAL columns, so all money values print the same way.
const QString kMoneyPicture = QStringLiteral("R$###,###,##0.00");
const QString kDatePicture = QStringLiteral("dd/MM/yyyy");
constexpr double kTextPoints = 9.0;
constexpr double kHeadingPoints = 10.0;
constexpr double kGap = 6.0;
// The order block prints in three columns of this share of the width.
constexpr double kThird = 1.0 / 3.0;

// Each column gives its heading, its field, its left edge and its width. The same table feeds
// addColumnHeadings and addColumnFields, so each head sits over its values. Every left edge starts
// past the previous column's right edge: 0+70 ends before 75, and the last column, 615+103, ends
// at 718. The material and employee tables also end at 718.
const ReportColumn kItemColumns[] = {
    {"Cód. Prod.", "PRODUTO", 0, 70},
    {"Produto", "DESC_PRODUTO", 75, 445},
    {"QTD", "QUANTIDADE", 525, 80, false, Qt::AlignRight},
    {"Status", "STATUS", 615, 103},
};

const ReportColumn kMaterialColumns[] = {
    {"Cód. Mat.", "MATERIA_PRIMA", 0, 60},
    {"Descrição da Matéria Prima", "DESC_MATERIA_PRIMA", 65, 295},
    {"Preço Unit.", "CUSTO", 365, 90, false, Qt::AlignRight},
    {"QTD", "QUANTIDADE", 460, 70, false, Qt::AlignRight},
    {"Subtotal", "SUBTOTAL", 535, 95, false, Qt::AlignRight},
    {"Status", "STATUS", 638, 80},
};

const ReportColumn kEmployeeColumns[] = {
    {"Cód.", "FUNCIONARIO", 0, 60},
    {"Nome do Funcionário", "NOME_FUNCIONARIO", 65, 280},
    {"Observação", "OBSERVACAO", 350, 368, true},
};

// makeList joins these lines with newlines into one command. abrirOrdem sets :ordemproducao before
// each open.
QStringList itensDaOrdem() {
    return {QStringLiteral("SELECT TITEM_ORDEM_PRODUCAO.* FROM TITEM_ORDEM_PRODUCAO"),
            QStringLiteral("WHERE TITEM_ORDEM_PRODUCAO.ORDEM_PRODUCAO = :ordemproducao"),
            QStringLiteral("ORDER BY TITEM_ORDEM_PRODUCAO.DESC_PRODUTO")};
}

QStringList materiasDaOrdem() {
    return {QStringLiteral("SELECT TITEM_MAT_ORDEM_PRODUCAO.* FROM TITEM_MAT_ORDEM_PRODUCAO"),
            QStringLiteral("WHERE TITEM_MAT_ORDEM_PRODUCAO.ORDEM_PRODUCAO = :ordemproducao"),
            QStringLiteral("ORDER BY TITEM_MAT_ORDEM_PRODUCAO.DESC_MATERIA_PRIMA")};
}

QStringList funcionariosDaOrdem() {
    return {QStringLiteral("SELECT TFUNCIONARIO_ORDEM_PRODUCAO.* FROM TFUNCIONARIO_ORDEM_PRODUCAO"),
            QStringLiteral("WHERE TFUNCIONARIO_ORDEM_PRODUCAO.ORDEM_PRODUCAO = :ordemproducao"),
            QStringLiteral("ORDER BY TFUNCIONARIO_ORDEM_PRODUCAO.NOME_FUNCIONARIO")};
}

// The named column of the current row as text. A column name that doesn't exist is left to
// FieldByName.
QString texto(ClientDataset& row, const char* column) {
    return row.FieldByName(QString::fromLatin1(column)).AsString();
}

// An empty date prints empty.
QString data(ClientDataset& row, const char* column) {
    const QDate value = row.FieldByName(QString::fromLatin1(column)).AsDate();
    return value.isValid() ? value.toString(kDatePicture) : QString();
}

// The current row's value as a float, formatted with the money picture.
QString dinheiro(ClientDataset& row, const char* column) {
    return FormatFloat(kMoneyPicture, row.FieldByName(QString::fromLatin1(column)).AsFloat());
}

}  // namespace

// The lists must exist before buildItems, buildMaterials and buildEmployees pass them to bind.
TFImpressaoOrdemProducao::TFImpressaoOrdemProducao(QObject* owner) : ReportWindow(owner) {
    setObjectName(QStringLiteral("FImpressaoOrdemProducao"));
    QuickRep1->setReportTitle(QStringLiteral("Ordem de Produção"));
    TBItemProducao = makeList("TBItemProducao", itensDaOrdem());
    TBMateriaPrimaOP = makeList("TBMateriaPrimaOP", materiasDaOrdem());
    TBFuncionarioOP = makeList("TBFuncionarioOP", funcionariosDaOrdem());
    buildHeader();
    // The detail prints once; the three lists are its sub-details.
    QuickRep1->addBand(BandType::Detail)->setHeight(0);
    buildItems();
    buildMaterials();
    buildEmployees();
    buildFooter();
}

TFImpressaoOrdemProducao::~TFImpressaoOrdemProducao() = default;

// The list is a child of this window, so it goes when the window goes. It uses the data module's
// connection and stays closed until abrirOrdem opens it.
ClientDataset* TFImpressaoOrdemProducao::makeList(const char* name, const QStringList& sql) {
    auto* list = new ClientDataset(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setConnection(DM->SQLConnection1.get());
    list->setCommandText(sql.join(QLatin1Char('\n')));
    return list;
}

void TFImpressaoOrdemProducao::abrirOrdem(qint64 ordem) {
    // Each list is closed before its parameter changes, so reopening reads the new order and not
    // rows cached from the previous one.
    for (ClientDataset* list : {TBItemProducao, TBMateriaPrimaOP, TBFuncionarioOP}) {
        list->Close();
        list->ParamByName(QStringLiteral("ordemproducao")).setAsInteger(ordem);
        list->Open();
    }
}

// ---- layout

void TFImpressaoOrdemProducao::buildHeader() {
    QRBand2 = QuickRep1->addBand(BandType::PageHeader);
    QRBand2->setObjectName(QStringLiteral("QRBand2"));
    ReportBand& band = *QRBand2;
    // y carries the bottom of each part down the band: title, company block plus a gap, order
    // block plus a gap, then the "Produtos" heading and, one line lower, the column heads.
    double y = addTitle(band, QStringLiteral("Ordem de Produção"));
    y = empresa.build(band, y) + kGap;
    y = buildOrderBlock(band, y) + kGap;
    addReportText(band, QRectF(0, y, band.Width(), kReportLineHeight), QStringLiteral("Produtos"),
                  textFont(kHeadingPoints, true));
    y = addColumnHeadings(band, y + kReportLineHeight, kItemColumns);
    // The band ends 2 units below the column heads' bottom.
    band.setHeight(y + 2);
    // Captions are filled when the band prints, not when it is built, so they show the data
    // module's current order at preview time.
    band.BeforePrint = [this](ReportBand&, bool&) { QRBand2BeforePrint(); };
}

// Seven lines of one to three "Caption: value" texts.
double TFImpressaoOrdemProducao::buildOrderBlock(ReportBand& band, double top) {
    // The lambda captures y by reference, so each call places its text on the line reached so far.
    // In a band 720 wide, third is 240: column 1 starts at 240, and a box two thirds wide that
    // starts there ends at 720.
    const double third = band.Width() * kThird;
    const QFont font = textFont(kTextPoints);
    double y = top;
    const auto text = [&](int column, double width) {
        return addReportText(band, QRectF(column * third, y, width, kReportLineHeight), QString(),
                             font);
    };
    txtCodigo = text(0, third);
    // Código Interno runs from the second column to the right edge.
    txtCodigoInterno = text(1, 2 * third);
    y += kReportLineHeight;
    txtDescricao = text(0, band.Width());
    y += kReportLineHeight;
    txtData = text(0, third);
    txtHorario = text(1, third);
    txtLogin = text(2, third);
    y += kReportLineHeight;
    txtFuncionario = text(0, band.Width());
    y += kReportLineHeight;
    txtDataInicio = text(0, third);
    txtHorarioInicio = text(1, third);
    y += kReportLineHeight;
    txtDataFim = text(0, third);
    txtHorarioFim = text(1, third);
    y += kReportLineHeight;
    txtCustoMaterias = text(0, third);
    txtValorProdutos = text(1, third);
    txtPossivelLucro = text(2, third);
    // The bottom of the seventh line, which buildHeader uses to place what follows.
    return y + kReportLineHeight;
}

void TFImpressaoOrdemProducao::buildItems() {
    // The sub-detail repeats once per row of the bound list. Its heading and column heads are in
    // the page header, not in a list header.
    QRSubDetailItens = QuickRep1->addSubDetail(QuickRep1->bind(*TBItemProducao));
    QRSubDetailItens->setObjectName(QStringLiteral("QRSubDetailItens"));
    QRSubDetailItens->setHeight(kReportLineHeight);
    addColumnFields(*QRSubDetailItens, kItemColumns);
}

// A list's header: its heading and its column heads, printed even when the
// list is empty.
void TFImpressaoOrdemProducao::addListHeader(ReportBand& list, const QString& heading,
                                             std::span<const ReportColumn> columns) {
    ReportBand* header = list.addHeader();
    // The heading sits kGap below the header's top, and the column heads start one line lower. The
    // header's height is the heads' bottom plus 2.
    addReportText(*header, QRectF(0, kGap, header->Width(), kReportLineHeight), heading,
                  textFont(kHeadingPoints, true));
    header->setHeight(addColumnHeadings(*header, kGap + kReportLineHeight, columns) + 2);
}

void TFImpressaoOrdemProducao::buildMaterials() {
    QRSubDetailMaterias = QuickRep1->addSubDetail(QuickRep1->bind(*TBMateriaPrimaOP));
    QRSubDetailMaterias->setObjectName(QStringLiteral("QRSubDetailMaterias"));
    QRSubDetailMaterias->setHeight(kReportLineHeight);
    addColumnFields(*QRSubDetailMaterias, kMaterialColumns);
    // element finds, by field name, the text addColumnFields created for each money column and
    // gives it the money picture.
    for (const char* money : {"CUSTO", "SUBTOTAL"})
        static_cast<ReportDataText*>(QRSubDetailMaterias->element(QString::fromLatin1(money)))
            ->setDisplayFormat(kMoneyPicture);
    addListHeader(*QRSubDetailMaterias, QStringLiteral("Matérias Primas"), kMaterialColumns);
}

void TFImpressaoOrdemProducao::buildEmployees() {
    QRSubDetailFuncionarios = QuickRep1->addSubDetail(QuickRep1->bind(*TBFuncionarioOP));
    QRSubDetailFuncionarios->setObjectName(QStringLiteral("QRSubDetailFuncionarios"));
    QRSubDetailFuncionarios->setHeight(kReportLineHeight);
    addColumnFields(*QRSubDetailFuncionarios, kEmployeeColumns);
    addListHeader(*QRSubDetailFuncionarios, QStringLiteral("Funcionários"), kEmployeeColumns);
}

void TFImpressaoOrdemProducao::buildFooter() {
    // The footer's height leaves kGap above its single line of text.
    ReportBand* footer = QuickRep1->addBand(BandType::PageFooter);
    footer->setObjectName(QStringLiteral("QRBandRodape"));
    footer->setHeight(kReportLineHeight + kGap);
    addReportText(*footer, QRectF(0, kGap, footer->Width(), kReportLineHeight),
                  QStringLiteral("Este comprovante não é válido como nota fiscal, nem como cupom "
                                 "fiscal."),
                  textFont(kTextPoints));
}

// ---- the header's values

void TFImpressaoOrdemProducao::QRBand2BeforePrint() {
    // The company block is filled first, from its own row.
    empresa.fill();
    ClientDataset& ordem = *DM->TBORDEM_PRODUCAO;
    // The employee list is opened if needed, so Lookup can search it by CODIGO for the order's
    // FUNCIONARIO.
    openIfClosed(*DM->TBVENDEDOR);
    const QVariant nome = DM->TBVENDEDOR->Lookup(
        QStringLiteral("CODIGO"), {ordem.FieldByName(QStringLiteral("FUNCIONARIO")).Value()},
        QStringLiteral("NOME"));
    txtCodigo->setCaption(QStringLiteral("Código: ") + texto(ordem, "CODIGO"));
    txtCodigoInterno->setCaption(QStringLiteral("Código Interno: ") +
                                 texto(ordem, "CODIGO_INTERNO"));
    txtDescricao->setCaption(QStringLiteral("Descrição: ") + texto(ordem, "DESCRICAO"));
    // Dates go through data(), so a date that isn't set prints only its caption. Money values go
    // through dinheiro().
    txtData->setCaption(QStringLiteral("Data: ") + data(ordem, "DATA"));
    txtHorario->setCaption(QStringLiteral("Horário: ") + texto(ordem, "HORARIO"));
    txtLogin->setCaption(QStringLiteral("Login: ") + texto(ordem, "LOGIN"));
    txtFuncionario->setCaption(QStringLiteral("Funcionário Responsável: ") + nome.toString());
    txtDataInicio->setCaption(QStringLiteral("Data Início: ") + data(ordem, "DATA_INICIO"));
    txtHorarioInicio->setCaption(QStringLiteral("Horário Início: ") +
                                 texto(ordem, "HORARIO_INICIO"));
    txtDataFim->setCaption(QStringLiteral("Data Fim: ") + data(ordem, "DATA_FIM"));
    txtHorarioFim->setCaption(QStringLiteral("Horário Fim: ") + texto(ordem, "HORARIO_FIM"));
    txtCustoMaterias->setCaption(QStringLiteral("Custo em Matérias Primas: ") +
                                 dinheiro(ordem, "CUSTO_MATERIAS"));
    txtValorProdutos->setCaption(QStringLiteral("Valor Total dos Produtos: ") +
                                 dinheiro(ordem, "VALOR_PRODUTOS"));
    txtPossivelLucro->setCaption(QStringLiteral("Possível Lucro: ") +
                                 dinheiro(ordem, "POSSIVEL_LUCRO"));
}
