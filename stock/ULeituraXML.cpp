/*
 * Reads NF-e XML files into two in-memory grids, invoices above items in a vertical splitter, and
 * imports those invoices. abrirArquivo parses one file, loads the invoice rows (and the item rows
 * when asked), and keeps the parsed invoices in notas_ and the file name in arquivoAberto_.
 * importarNotas then passes every kept invoice through one ImportacaoNFe, reports duplicates and
 * stops at the first failure. "Abrir Arquivo NFe" only reads and shows a file, "Importar para
 * Vendas" imports the file already open, and "Abrir Várias NFe" reads and imports each chosen file
 * in turn under a single progress window.
 */
#include "stock/ULeituraXML.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "platform/ui/WorkProgress.h"
#include "stock/ImportacaoNFe.h"

namespace {

const QString kFiltroXML = QStringLiteral("Arquivos XML (*.xml)");
// Shown for a duplicate when importing the file already open, which carries no invoice number.
const QString kDuplicadaArquivoAberto =
    QStringLiteral("Já foi dado baixa nesta Nota Fiscal Eletrônica!");
// The stored number follows this text as it is.
const QString kDuplicadaVariosArquivos =
    QStringLiteral("Já foi dado baixa na Nota Fiscal Eletrônica Nº !");
// Title and text of the progress window that both import buttons open.
const QString kImportacao = QStringLiteral("Importação de NF-e");
const QString kImportando = QStringLiteral("Importando as notas fiscais eletrônicas para vendas");

// A column: its field, its title (the field's name when none) and the
// widest text it usually holds, which sets its width.
struct GridColumn {
    const char* field;
    const char* title;
    const char* sample;
};

// Invoice grid columns. A null title shows the field name, so vBC is headed "vBC".
const GridColumn kColunasNotas[] = {
    {"natOp", "OPERAÇÃO", "VENDA DE PRODUÇÃO DO ESTABELECIMENTO"},
    {"nNF", "Nº NF.", "000000000"},
    {"ide_dEmi", "DATA EMISSÃO", "0000-00-00"},
    {"dest_CNPJ", "CNPJ CLIENTE", "00000000000000"},
    {"dest_xNome", "NOME DO CLIENTE", "METALÚRGICA SÃO JOSÉ DOS CAMPOS INDÚSTRIA LTDA"},
    {"enderDest_xLgr", "ENDEREÇO DO CLIENTE", "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK"},
    {"enderDest_nro", "Nº", "00000"},
    {"enderDest_xBairro", "BAIRRO", "JARDIM DAS INDÚSTRIAS"},
    {"enderDest_xMun", "CIDADE", "SÃO JOSÉ DOS CAMPOS"},
    {"enderDest_UF", "UF", "UF"},
    {"enderDest_CEP", "CEP", "00000000"},
    {"email", "E-MAIL", "compras@metalurgicasaojose.com.br"},
    {"dest_IE", "IE", "000000000000"},
    {"vBC", nullptr, "0000000.00"},
    {"vICMS", nullptr, "0000000.00"},
    {"vBCST", nullptr, "0000000.00"},
    {"vST", nullptr, "0000000.00"},
    {"vProd", nullptr, "0000000.00"},
    {"vFrete", nullptr, "0000000.00"},
    {"vSeg", nullptr, "0000000.00"},
    {"vDesc", nullptr, "0000000.00"},
    {"vII", nullptr, "0000000.00"},
    {"vIPI", nullptr, "0000000.00"},
    {"vPIS", nullptr, "0000000.00"},
    {"vCOFINS", nullptr, "0000000.00"},
    {"vOutro", nullptr, "0000000.00"},
    {"vNF", nullptr, "0000000.00"},
    {"vTotTrib", nullptr, "0000000.00"},
};

// Item grid columns, laid out the same way as the invoice columns.
const GridColumn kColunasItens[] = {
    {"nItem", "ITEM", "0000"},
    {"cProd", "CÓD.", "PRD-000000"},
    {"cEAN", "EAN", "0000000000000"},
    {"xProd", "DESCRIÇÃO DO PRODUTO", "Parafuso sextavado aço inox 304 M12 x 80 mm rosca inteira"},
    {"vUnCom", "PREÇO UNIT.", "0000000.0000"},
    {"qCom", "QTD.", "000000.0000"},
    {"vProd", "SUBTOTAL", "0000000.00"},
    {"NCM", nullptr, "00000000"},
    {"CFOP", nullptr, "0000"},
    {"uCom", nullptr, "UNID"},
    {"cEANTrib", nullptr, "0000000000000"},
    {"uTrib", nullptr, "UNID"},
    {"qTrib", nullptr, "000000.0000"},
    {"vUnTrib", nullptr, "0000000.0000"},
    {"indTot", nullptr, "indTot"},
    {"orig", nullptr, "orig"},
    {"CSOSN", nullptr, "CSOSN"},
    {"PISNT_CST", nullptr, "PISNT_CST"},
    {"COFINSNT_CST", nullptr, "COFINSNT_CST"},
};

// Room beside a column's widest text.
constexpr int kMargemDaColuna = 16;

// Each width is the wider of the sample and the title, plus kMargemDaColuna. For "UF" both are
// "UF", so the width is that text plus 16. For vBC the sample "0000000.00" is wider than "vBC" and
// sets the width.
template <size_t N>
void addColumns(DBGrid& grid, const GridColumn (&columns)[N]) {
    // Widths are measured once, with the grid's font as it is at build time.
    const QFontMetrics metrics = grid.fontMetrics();
    for (const GridColumn& column : columns) {
        const QString field = QString::fromLatin1(column.field);
        const QString title = column.title ? QString::fromUtf8(column.title) : field;
        const int width = std::max(metrics.horizontalAdvance(QString::fromUtf8(column.sample)),
                                   metrics.horizontalAdvance(title));
        grid.addColumn(field, title, width + kMargemDaColuna);
    }
}

// What the person reads when an invoice fails: its number and the reason.
void mostrarFalha(const QString& nota, const QString& motivo, const QString& detalhe = {}) {
    const QString texto =
        QStringLiteral(
            "A Nota Fiscal Eletrônica Nº %1 não foi importada e nada dela foi gravado; "
            "a importação parou nela.\n%2")
            .arg(nota, motivo);
    // The detail is passed on only when there is one.
    if (detalhe.isEmpty())
        showError(texto);
    else
        showError(texto, detalhe);
}

}  // namespace

TFLeituraXML::TFLeituraXML(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FLeituraXML"));
    setWindowTitle(QStringLiteral("Leitura do XML"));
    ClientDataSet1 = new ClientDataset(this);
    ClientDataSet1->setObjectName(QStringLiteral("ClientDataSet1"));
    ClientDataSet2 = new ClientDataset(this);
    ClientDataSet2->setObjectName(QStringLiteral("ClientDataSet2"));
    // The sources must exist before buildGrids binds the grids to them.
    DataSource1 = new DataSource(ClientDataSet1, this);
    DataSource2 = new DataSource(ClientDataSet2, this);
    buildWindow();
    // Connected after buildWindow, which creates the buttons.
    connectHandlers();
}

TFLeituraXML::~TFLeituraXML() = default;

Form* TFLeituraXML::formVariable() const {
    return FLeituraXML;
}

// ---- layout

void TFLeituraXML::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildButtons());
    buildGrids();
    auto* grades = new QSplitter(Qt::Vertical, this);
    grades->addWidget(DBGrid1);
    grades->addWidget(DBGrid2);
    layout->addWidget(grades, 1);
    focusSink();
    resize(1100, 600);
}

QWidget* TFLeituraXML::buildButtons() {
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    btnBuscarXML = makeButton(area, "btnBuscarXML", QStringLiteral("Abrir Arquivo NFe"));
    btnAbrirNFes = makeButton(area, "btnAbrirNFes", QStringLiteral("Abrir Várias NFe"));
    btnImportarParaVendas =
        makeButton(area, "btnImportarParaVendas", QStringLiteral("Importar para Vendas"));
    btnSair = makeButton(area, "btnSair", QStringLiteral("Sair"));
    for (QPushButton* button : {btnBuscarXML, btnAbrirNFes, btnImportarParaVendas, btnSair})
        row->addWidget(button);
    row->addStretch(1);
    return area;
}

void TFLeituraXML::buildGrids() {
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSource1);
    addColumns(*DBGrid1, kColunasNotas);
    DBGrid2 = new DBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(DataSource2);
    addColumns(*DBGrid2, kColunasItens);
    // Both grids are read-only views; rows come only from abrirArquivo.
    for (DBGrid* grid : {DBGrid1, DBGrid2}) {
        grid->setReadOnly(true);
        grid->setRowSelect(true);
    }
}

void TFLeituraXML::connectHandlers() {
    using W = TFLeituraXML;
    connectHandler(btnBuscarXML, &QPushButton::clicked, this, &W::btnBuscarXMLClick);
    connectHandler(btnAbrirNFes, &QPushButton::clicked, this, &W::btnAbrirNFesClick);
    connectHandler(btnImportarParaVendas, &QPushButton::clicked, this,
                   &W::btnImportarParaVendasClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &W::btnSairClick);
}

void TFLeituraXML::FormShow() {
    aplicar_cor();
}

// ---- handlers

// With several files chosen, the first is shown.
void TFLeituraXML::btnBuscarXMLClick() {
    const QStringList arquivos = escolherArquivos();
    // An empty list, as when the dialog is cancelled, does nothing.
    if (!arquivos.isEmpty())
        abrirArquivo(arquivos.first(), true);
}

// Every chosen file is imported, the last chosen first; the items shown stay
// those of the file opened before.
void TFLeituraXML::btnAbrirNFesClick() {
    const QStringList arquivos = escolherArquivos();
    WorkProgress progresso(kImportacao, kImportando, this);
    // Runs backwards while counting forwards. With three files, i = 2 shows "Arquivo 1 de 3" and i
    // = 0 shows "Arquivo 3 de 3".
    for (qsizetype i = arquivos.size() - 1; i >= 0; --i) {
        const QString arquivo =
            QStringLiteral("Arquivo %1 de %2")
                .arg(progressCount(arquivos.size() - i), progressCount(arquivos.size()));
        // A file is imported only if it was read. The first failed read or import ends the loop,
        // and files already done stay imported.
        if (!abrirArquivo(arquivos[i], false) ||
            !importarNotas(AvisoDeDuplicada::VariosArquivos, progresso, arquivo))
            return;
    }
}

void TFLeituraXML::btnImportarParaVendasClick() {
    // Nothing happens until the invoice dataset is active, meaning a file has been opened.
    if (!ClientDataSet1->Active())
        return;
    WorkProgress progresso(kImportacao, kImportando, this);
    // The progress label is the open file's name.
    importarNotas(AvisoDeDuplicada::ArquivoAberto, progresso, arquivoAberto_);
}

void TFLeituraXML::btnSairClick() {
    close();
}

// ---- reading and importing

QStringList TFLeituraXML::escolherArquivos() {
    return chooseOpenFiles(this, QStringLiteral("Abrir Arquivo NFe"), kFiltroXML);
}

// Only nfe::ArquivoInvalido is caught here. On that error the grids, notas_ and arquivoAberto_
// keep the previous file, because they are replaced only after a successful read.
bool TFLeituraXML::abrirArquivo(const QString& caminho, bool itens) {
    std::vector<nfe::Nota> notas;
    try {
        notas = nfe::lerArquivo(caminho);
    } catch (const nfe::ArquivoInvalido& erro) {
        showError(QString::fromUtf8(erro.what()));
        return false;
    }
    ClientDataSet1->adoptRows(nfe::linhasDasNotas(notas));
    // With itens false, the item grid keeps showing an earlier file.
    if (itens)
        ClientDataSet2->adoptRows(nfe::linhasDosItens(notas));
    // importarNotas works from notas_, so an import always uses the last file read successfully.
    notas_ = std::move(notas);
    // Only the file name without its folder, used as the progress label.
    arquivoAberto_ = QFileInfo(caminho).fileName();
    return true;
}

bool TFLeituraXML::importarNotas(AvisoDeDuplicada aviso, WorkProgress& progresso,
                                 const QString& arquivo) {
    // A single importer serves every invoice of the run.
    ImportacaoNFe importacao;
    const auto total = static_cast<qint64>(notas_.size());
    for (qint64 feitas = 0; feitas < total; ++feitas) {
        const nfe::Nota& nota = notas_[static_cast<size_t>(feitas)];
        try {
            const NotaImportada importada = importacao.importar(nota);
            // A duplicate is reported and the loop moves on to the next invoice; it still counts
            // as done in the progress.
            if (importada.jaImportada)
                showInformation(aviso == AvisoDeDuplicada::ArquivoAberto
                                    ? kDuplicadaArquivoAberto
                                    : kDuplicadaVariosArquivos + importada.nota);
        } catch (const DatabaseError& erro) {
            // DatabaseError is caught before std::exception so that its message and detail both
            // reach the person.
            mostrarFalha(numeroDaNota(nota), erro.message(), erro.detail());
            // Returning false stops the rest of this file's invoices, and btnAbrirNFesClick then
            // skips the remaining files.
            return false;
        } catch (const std::exception& erro) {
            mostrarFalha(numeroDaNota(nota), QString::fromUtf8(erro.what()));
            return false;
        }
        // With five invoices, the step after the first reads "<arquivo>: 1 de 5 notas importadas"
        // at position 1 of 5.
        progresso.step(QStringLiteral("%1: %2 de %3 notas importadas")
                           .arg(arquivo, progressCount(feitas + 1), progressCount(total)),
                       feitas + 1, total);
    }
    return true;
}
