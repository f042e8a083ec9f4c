/*
 * Builds and prints the non-fiscal coupon of a sale. lerCupomVenda fills a CupomVenda through five
 * separate queries: company, sale, client, items and instalments. linhasCupomNaoFiscal then turns
 * that into fixed-width text lines in a monospaced font. The window shows those lines in a
 * read-only memo each time it is shown. Printing takes the memo's text, not a fresh read, and lays
 * it out on pages with paginarLinhas, so what is printed matches what was shown.
 */
#include "sales/UCupomNaoFiscal.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "forms/ReportWindow.h"
#include "platform/data/Query.h"
#include "platform/report/ReportPrinting.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"

namespace {

// 54 dashes, wider than any item or instalment row, which need 39 and about 44 characters.
const QString kSeparador = QString(54, QLatin1Char('-'));
// Printed in place of the payment date when an instalment has no valid payment date. It is six
// characters wide, while a padded date takes nine.
const QString kSemPagamento = QStringLiteral("XXXXX ");
// Names are cut to 30 characters when they are read, before they reach the coupon.
constexpr int kNomeLookup = 30;       // the client's and the seller's names
// A description is cut twice: to 15 characters on reading and to kDescricaoCupom on the item row.
constexpr int kDescricaoLookup = 15;  // the product's description
constexpr int kDescricaoCupom = 9;
constexpr int kRazaoSocialCupom = 30;
constexpr int kEnderecoCupom = 30;
constexpr int kCidadeCupom = 10;
constexpr int kEstadoCupom = 4;
// The number of blank lines left above the signature rule.
constexpr int kLinhasAssinatura = 6;
// Printer pixels: the top of every page, the left of every line, the gap between lines.
constexpr int kTopo = 5;
constexpr int kEsquerda = 30;
constexpr int kEntrelinha = 5;
constexpr double kFontPoints = 8.0;
// The memo is at least 60 'M' widths wide and 30 lines tall in the coupon font, enough for the
// 54-character separator.
constexpr int kMemoColumns = 60;
constexpr int kMemoLines = 30;

// A fixed-pitch font keeps the padded columns aligned. The TypeWriter hint lets Qt choose another
// fixed-pitch font when Liberation Mono is absent.
QFont fonteCupom() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(kFontPoints);
    return font;
}

// Longer text is not cut (the third argument is false), so it pushes the following columns right.
// For example, pad("12", 4) gives "12  ", while pad("12345", 4) stays "12345".
QString pad(const QString& text, int width) {
    return text.leftJustified(width, QLatin1Char(' '), false);
}

QString dinheiro(double valor) {
    return FormatFloat(kMoneyPictureDocuments, valor);
}

// A two-digit year gives eight characters, which pad(…, 9) follows with one space.
QString dataCurta(const QDate& data) {
    return data.toString(QStringLiteral("dd/MM/yy"));
}

QString text(Query& query, const char* column) {
    return query.FieldByName(QString::fromLatin1(column)).AsString();
}

double number(Query& query, const char* column) {
    return query.FieldByName(QString::fromLatin1(column)).AsFloat();
}

QDate date(Query& query, const char* column) {
    return query.FieldByName(QString::fromLatin1(column)).AsDate();
}

// Only the company with the lowest CODIGO is used. Without any company row, cupom.empresa is left
// as it was.
void readEmpresa(CupomVenda& cupom) {
    Query query(*DM->SQLConnection1);
    query.SQL() << QStringLiteral("select first 1 RAZAO_SOCIAL, ENDERECO, CNPJ, CIDADE, UF")
                << QStringLiteral("from TEMPRESA order by CODIGO");
    query.Open();
    if (!query.Eof())
        cupom.empresa = {text(query, "RAZAO_SOCIAL"), text(query, "ENDERECO"), text(query, "CNPJ"),
                         text(query, "CIDADE"), text(query, "UF")};
}

// Left joins keep the sale's row when its client or seller is missing. An unknown sale code leaves
// every sale field as it was.
void readVenda(CupomVenda& cupom, qint64 venda) {
    Query query(*DM->SQLConnection1);
    query.SQL() << QStringLiteral("SELECT TVENDAS.*, c.NOME as NOME_CLIENTE,")
                << QStringLiteral("  s.NOME as NOME_VENDEDOR from TVENDAS")
                << QStringLiteral("left join TCLIENTE c on c.CODIGO = TVENDAS.CLIENTE")
                << QStringLiteral("left join TVENDEDOR s on s.CODIGO = TVENDAS.VENDEDOR")
                << QStringLiteral("WHERE TVENDAS.CODIGO = :codigo");
    query.ParamByName(QStringLiteral("codigo")).setAsInteger(venda);
    query.Open();
    if (query.Eof())
        return;
    cupom.nrNota = text(query, "NR_NOTA");
    cupom.codigo = query.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    cupom.vendedor = text(query, "NOME_VENDEDOR").left(kNomeLookup);
    cupom.nomeCliente = text(query, "NOME_CLIENTE").left(kNomeLookup);
    cupom.totalBruto = number(query, "TOTAL_BRUTO");
    cupom.valorDescontos = number(query, "VALOR_DESCONTOS");
    cupom.valorTotal = number(query, "VALOR_TOTAL");
}

// The inner join sets cupom.cliente only for a sale whose client is registered. Otherwise the
// client block is left out of the coupon.
void readCliente(CupomVenda& cupom, qint64 venda) {
    Query query(*DM->SQLConnection1);
    query.SQL() << QStringLiteral("select c.* from TCLIENTE c")
                << QStringLiteral("join TVENDAS v on v.CLIENTE = c.CODIGO")
                << QStringLiteral("where v.CODIGO = :venda");
    query.ParamByName(QStringLiteral("venda")).setAsInteger(venda);
    query.Open();
    if (!query.Eof())
        cupom.cliente = CupomVenda::Cliente{text(query, "TIPO_PESSOA"), text(query, "CPF"),
                                            text(query, "CNPJ"),        text(query, "ENDERECO"),
                                            text(query, "CIDADE"),      text(query, "UF"),
                                            text(query, "INSCESTADUAL")};
}

// The left join keeps items whose product is gone. The query has no ORDER BY, so the items come in
// the order the database returns them.
void readItens(CupomVenda& cupom, qint64 venda) {
    Query query(*DM->SQLConnection1);
    query.SQL() << QStringLiteral("SELECT ITEN_VENDAS.*, p.DESCRICAO from ITEN_VENDAS")
                << QStringLiteral("left join TPRODUTO p on p.CODIGO = ITEN_VENDAS.PRODUTO")
                << QStringLiteral("WHERE ITEN_VENDAS.VENDA = :venda");
    query.ParamByName(QStringLiteral("venda")).setAsInteger(venda);
    for (query.Open(); !query.Eof(); query.Next())
        cupom.itens.push_back({query.FieldByName(QStringLiteral("PRODUTO")).AsInteger(),
                               text(query, "DESCRICAO").left(kDescricaoLookup),
                               number(query, "PRECO_UNIT"), number(query, "QUANTIDADE"),
                               number(query, "VALORSUBTOTAL")});
}

// Every receivable of the sale is read, whatever its state.
void readParcelas(CupomVenda& cupom, qint64 venda) {
    Query query(*DM->SQLConnection1);
    query.SQL() << QStringLiteral("SELECT TCONTREC.* from TCONTREC")
                << QStringLiteral("WHERE TCONTREC.VENDA = :venda");
    query.ParamByName(QStringLiteral("venda")).setAsInteger(venda);
    for (query.Open(); !query.Eof(); query.Next())
        cupom.parcelas.push_back({date(query, "DATA_VENDA"), date(query, "DATA_VENCIMENTO"),
                                  date(query, "DATA_PAGAMENTO"), number(query, "VALOR"),
                                  text(query, "ESTADO")});
}

// The company block comes between single separators, and two separators then divide it from the
// sale's note number, code, seller and client name.
void addCabecalho(QStringList& lines, const CupomVenda& venda) {
    lines << QStringLiteral("                Comprovante de Venda") << kSeparador
          << venda.empresa.razaoSocial.left(kRazaoSocialCupom)
          << venda.empresa.endereco.left(kEnderecoCupom)
          << QStringLiteral("CNPJ: ") + venda.empresa.cnpj
          << QStringLiteral("Cidade: ") + venda.empresa.cidade.left(kCidadeCupom) +
                 QStringLiteral("/") + venda.empresa.uf
          << kSeparador << kSeparador << QStringLiteral("Nota: ") + venda.nrNota
          << QStringLiteral("Cod Venda: ") + QString::number(venda.codigo)
          << QStringLiteral("Vendedor: ") + venda.vendedor << kSeparador
          << QStringLiteral("Cliente: ") + venda.nomeCliente;
}

void addCliente(QStringList& lines, const CupomVenda::Cliente& cliente) {
    // Any person type other than "JURÍDICA", an empty one included, prints the CPF.
    lines << (cliente.tipoPessoa != QStringLiteral("JURÍDICA")
                  ? QStringLiteral("CPF: ") + cliente.cpf
                  : QStringLiteral("CNPJ: ") + cliente.cnpj)
          << QStringLiteral("Endereco: ") + cliente.endereco
          << QStringLiteral("Cidade: ") + cliente.cidade + QStringLiteral(" - Uf: ") + cliente.uf
          << QStringLiteral("INSC EST: ") + cliente.inscEstadual;
    for (int line = 0; line < kLinhasAssinatura; ++line) lines << QString();
    lines << QStringLiteral("           ---------------------------------")
          << QStringLiteral("                      Assinatura");
}

void addItens(QStringList& lines, const CupomVenda& venda) {
    lines << kSeparador << QStringLiteral("------------- ITENS DA VENDA ----------")
          << QStringLiteral("Cod Produto       Preco    Qtd Subtotal");
    // The columns are 4, 10, 10, 5 and 10 wide. Example: product 7 described "SORVETE CHOCOLATE"
    // is read as "SORVETE CHOCOLA" and printed as "SORVETE C" padded to 10.
    for (const CupomVenda::Item& item : venda.itens)
        lines << pad(QString::number(item.produto), 4) +
                     pad(item.descricao.left(kDescricaoCupom), 10) +
                     pad(dinheiro(item.precoUnit), 10) + pad(FloatToStr(item.quantidade), 5) +
                     pad(dinheiro(item.valorSubtotal), 10);
}

void addParcelas(QStringList& lines, const CupomVenda& venda) {
    lines << kSeparador << QStringLiteral("---------- PARCELAS DA VENDA ---------")
          << QStringLiteral("Dat Vend Dat Venc Dat Pag Valor     Estado");
    for (const CupomVenda::Parcela& parcela : venda.parcelas) {
        // Date, date and payment columns of 9 each, then a value of 10 and the first four letters
        // of the state.
        const QString pagamento = parcela.dataPagamento.isValid()
                                      ? pad(dataCurta(parcela.dataPagamento), 9)
                                      : kSemPagamento;
        lines << pad(dataCurta(parcela.dataVenda), 9) + pad(dataCurta(parcela.dataVencimento), 9) +
                     pagamento + pad(dinheiro(parcela.valor), 10) +
                     parcela.estado.left(kEstadoCupom);
    }
}

void addTotais(QStringList& lines, const CupomVenda& venda) {
    lines << kSeparador << QStringLiteral("Subtotal:  ") + dinheiro(venda.totalBruto)
          << QStringLiteral("Desconto:  ") + dinheiro(venda.valorDescontos)
          << QStringLiteral("Total:  ") + dinheiro(venda.valorTotal) << kSeparador
          << QStringLiteral("Este cupom nao e valido como cupom fiscal");
}

// Draws the lines page by page; the document is ended whatever happens.
void imprimirLinhas(QPrinter& printer, const QStringList& lines) {
    // When the printer cannot start, an error is thrown before anything is drawn.
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Não foi possível iniciar a impressão: verifique a impressora.");
    try {
        // The font is built for the printer's resolution, so the sizes measured next are in
        // printer pixels.
        painter.setFont(QFont(fonteCupom(), &printer));
        // Measuring "Tg" gives a height that covers both ascenders and descenders.
        const int altura = painter.fontMetrics().boundingRect(QStringLiteral("Tg")).height();
        const auto posicoes = paginarLinhas(lines.size(), altura, printer.height());
        for (int line = 0; line < lines.size(); ++line) {
            // A new page starts where a line's page number differs from the previous line's.
            if (line > 0 && posicoes[line].pagina != posicoes[line - 1].pagina)
                printer.newPage();
            // drawText takes the baseline, so the ascent is added to the line's top.
            painter.drawText(kEsquerda, posicoes[line].topo + painter.fontMetrics().ascent(),
                             lines.at(line));
        }
    } catch (...) {
        // The painter is ended before the error is rethrown, so the print job is closed on failure
        // too.
        painter.end();
        throw;
    }
    painter.end();
}

}  // namespace

// The reads are independent; a sale code that does not exist leaves the sale's fields, items and
// instalments empty.
CupomVenda lerCupomVenda(qint64 venda) {
    CupomVenda cupom;
    readEmpresa(cupom);
    readVenda(cupom, venda);
    readCliente(cupom, venda);
    readItens(cupom, venda);
    readParcelas(cupom, venda);
    return cupom;
}

QStringList linhasCupomNaoFiscal(const CupomVenda& venda) {
    QStringList lines;
    addCabecalho(lines, venda);
    if (venda.cliente)
        addCliente(lines, *venda.cliente);
    addItens(lines, venda);
    addParcelas(lines, venda);
    addTotais(lines, venda);
    return lines;
}

// Example: with a line height of 20 and a page height of 100, page 1 holds tops 5, 30, 55 and 80,
// since 80 + 20 is not above 100. The fifth line would start at 105, so it moves to page 2 at top
// 5. Pages count from 1.
std::vector<PosicaoLinha> paginarLinhas(int lineCount, int lineHeight, int pageHeight) {
    std::vector<PosicaoLinha> posicoes;
    int pagina = 1;
    int topo = kTopo;
    for (int line = 0; line < lineCount; ++line) {
        // The check topo > kTopo keeps a line taller than the page on its own page instead of
        // opening empty pages before it.
        if (topo + lineHeight > pageHeight && topo > kTopo) {
            ++pagina;
            topo = kTopo;
        }
        posicoes.push_back({pagina, topo});
        topo += lineHeight + kEntrelinha;
    }
    return posicoes;
}

// Only the sale code is kept here; the coupon is read when the window is shown.
TFCupomNaoFiscal::TFCupomNaoFiscal(QWidget* owner, qint64 venda) : Form(owner), venda_(venda) {
    setWindowTitle(QStringLiteral("Cupom Não Fiscal"));
    buildWindow();
    connectHandlers();
}

void TFCupomNaoFiscal::buildWindow() {
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(fonteCupom());
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFontMetrics metrics(fonteCupom());
    Memo1->setMinimumSize(metrics.horizontalAdvance(QString(kMemoColumns, QLatin1Char('M'))),
                          metrics.lineSpacing() * kMemoLines);
    btnImprimir = new QPushButton(QStringLiteral("Imprimir (Enter)"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnImprimir);
    buttons->addWidget(btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
}

void TFCupomNaoFiscal::connectHandlers() {
    connectHandler(btnImprimir, &QPushButton::clicked, this, &TFCupomNaoFiscal::btnImprimirClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &TFCupomNaoFiscal::btnSairClick);
    // Return triggers the print button, matching the "(Enter)" in its caption.
    addHiddenShortcut(QStringLiteral("Imprimir1"), QKeySequence(Qt::Key_Return), btnImprimir);
}

Form* TFCupomNaoFiscal::formVariable() const {
    return FCupomNaoFiscal;
}

void TFCupomNaoFiscal::FormShow() {
    // The coupon is read again on every show, so it reflects the database at that moment.
    Memo1->setPlainText(linhasCupomNaoFiscal(lerCupomVenda(venda_)).join(QLatin1Char('\n')));
}

void TFCupomNaoFiscal::btnImprimirClick() {
    QPrinter printer;
    ReportPrinting::startJob(printer, windowTitle());
    // The printed lines are the memo's text split back into lines.
    const QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    try {
        imprimirLinhas(printer, lines);
    } catch (...) {
        // The window closes whether printing succeeds or fails; a failure is then passed on to the
        // caller.
        close();
        throw;
    }
    close();
}

void TFCupomNaoFiscal::btnSairClick() {
    close();
}

void mostrarCupomNaoFiscal(QWidget* owner, qint64 venda) {
    // The window is created for the given sale under FCupomNaoFiscal and shown modally.
    showModal(createForm(FCupomNaoFiscal, owner, venda));
}
