#include "stock/NFeArquivo.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <utility>

namespace nfe {

namespace {

// A field and where its value lies: the path of its element below the
// record's element (infNFe or det), or "@" and an attribute of that element.
struct Campo {
    const char* nome;
    const char* caminho;
};

const Campo kCamposNota[] = {
    {"versao", "@versao"},
    {"Id", "@Id"},
    {"cUF", "ide/cUF"},
    {"cNF", "ide/cNF"},
    {"natOp", "ide/natOp"},
    {"indPag", "ide/indPag"},
    {"mod", "ide/mod"},
    {"serie", "ide/serie"},
    {"nNF", "ide/nNF"},
    {"ide_dEmi", "ide/dEmi"},
    {"tpNF", "ide/tpNF"},
    {"cMunFG", "ide/cMunFG"},
    {"tpImp", "ide/tpImp"},
    {"tpEmis", "ide/tpEmis"},
    {"cDV", "ide/cDV"},
    {"tpAmb", "ide/tpAmb"},
    {"finNFe", "ide/finNFe"},
    {"procEmi", "ide/procEmi"},
    {"verProc", "ide/verProc"},
    {"emit_CNPJ", "emit/CNPJ"},
    {"emit_xNome", "emit/xNome"},
    {"enderEmit_xLgr", "emit/enderEmit/xLgr"},
    {"enderEmit_nro", "emit/enderEmit/nro"},
    {"enderEmit_xBairro", "emit/enderEmit/xBairro"},
    {"enderEmit_cMun", "emit/enderEmit/cMun"},
    {"enderEmit_xMun", "emit/enderEmit/xMun"},
    {"enderEmit_UF", "emit/enderEmit/UF"},
    {"enderEmit_CEP", "emit/enderEmit/CEP"},
    {"enderEmit_cPais", "emit/enderEmit/cPais"},
    {"fone1", "emit/enderEmit/fone"},
    {"emit_IE", "emit/IE"},
    {"CRT", "emit/CRT"},
    {"avulsa_CNPJ", "avulsa/CNPJ"},
    {"xOrgao", "avulsa/xOrgao"},
    {"matr", "avulsa/matr"},
    {"xAgente", "avulsa/xAgente"},
    {"fone2", "avulsa/fone"},
    {"UF", "avulsa/UF"},
    {"nDAR", "avulsa/nDAR"},
    {"avulsa_dEmi", "avulsa/dEmi"},
    {"vDAR", "avulsa/vDAR"},
    {"repEmi", "avulsa/repEmi"},
    {"dest_CNPJ", "dest/CNPJ"},
    {"dest_xNome", "dest/xNome"},
    {"enderDest_xLgr", "dest/enderDest/xLgr"},
    {"enderDest_nro", "dest/enderDest/nro"},
    {"enderDest_xBairro", "dest/enderDest/xBairro"},
    {"enderDest_cMun", "dest/enderDest/cMun"},
    {"enderDest_xMun", "dest/enderDest/xMun"},
    {"enderDest_UF", "dest/enderDest/UF"},
    {"enderDest_CEP", "dest/enderDest/CEP"},
    {"enderDest_cPais", "dest/enderDest/cPais"},
    {"dest_IE", "dest/IE"},
    {"email", "dest/email"},
    {"vBC", "total/ICMSTot/vBC"},
    {"vICMS", "total/ICMSTot/vICMS"},
    {"vBCST", "total/ICMSTot/vBCST"},
    {"vST", "total/ICMSTot/vST"},
    {"vProd", "total/ICMSTot/vProd"},
    {"vFrete", "total/ICMSTot/vFrete"},
    {"vSeg", "total/ICMSTot/vSeg"},
    {"vDesc", "total/ICMSTot/vDesc"},
    {"vII", "total/ICMSTot/vII"},
    {"vIPI", "total/ICMSTot/vIPI"},
    {"vPIS", "total/ICMSTot/vPIS"},
    {"vCOFINS", "total/ICMSTot/vCOFINS"},
    {"vOutro", "total/ICMSTot/vOutro"},
    {"vNF", "total/ICMSTot/vNF"},
    {"vTotTrib", "total/ICMSTot/vTotTrib"},
    {"modFrete", "transp/modFrete"},
};

// The ICMS of an item lies in one group of several (ICMS00, ICMSSN102, ...):
// "*" stands for whichever it is.
const Campo kCamposItem[] = {
    {"nItem", "@nItem"},
    {"cProd", "prod/cProd"},
    {"cEAN", "prod/cEAN"},
    {"xProd", "prod/xProd"},
    {"NCM", "prod/NCM"},
    {"CFOP", "prod/CFOP"},
    {"uCom", "prod/uCom"},
    {"qCom", "prod/qCom"},
    {"vUnCom", "prod/vUnCom"},
    {"vProd", "prod/vProd"},
    {"cEANTrib", "prod/cEANTrib"},
    {"uTrib", "prod/uTrib"},
    {"qTrib", "prod/qTrib"},
    {"vUnTrib", "prod/vUnTrib"},
    {"indTot", "prod/indTot"},
    {"orig", "imposto/ICMS/*/orig"},
    {"CSOSN", "imposto/ICMS/*/CSOSN"},
    {"PISNT_CST", "imposto/PIS/PISNT/CST"},
    {"COFINSNT_CST", "imposto/COFINS/COFINSNT/CST"},
};

const QString kInfNFe = QStringLiteral("infNFe");
// The issue date: dEmi in the 2.00 layout, the date of dhEmi (date, time and
// offset) in the current one.
const QString kCampoDataEmissao = QStringLiteral("ide_dEmi");
const QString kCaminhoDataHoraEmissao = QStringLiteral("ide/dhEmi");
constexpr int kCaracteresDaData = 10;  // "2024-03-15" of "2024-03-15T10:30:00-03:00"
// The deepest nesting read: an invoice, signature included, is about a dozen
// levels deep. Deeper is no NF-e, and is refused before it costs memory.
constexpr int kProfundidadeMaxima = 64;
const QString kDet = QStringLiteral("det");
const QString kGrupoIcms = QStringLiteral("imposto/ICMS/");

// The characters of the client datasets' text fields: the longest text the
// layout allows in any field read (xProd) fits.
constexpr int kLarguraCampo = 120;

// A kind of record: its field names, and the field of each path.
struct Registro {
    QStringList nomes;
    QHash<QString, int> posicaoDoCaminho;
};

template <size_t N>
Registro registro(const Campo (&campos)[N]) {
    Registro r;
    for (const Campo& campo : campos) {
        r.posicaoDoCaminho.insert(QString::fromLatin1(campo.caminho),
                                  static_cast<int>(r.nomes.size()));
        r.nomes << QString::fromLatin1(campo.nome);
    }
    return r;
}

const Registro& registroNota() {
    static const Registro r = registro(kCamposNota);
    return r;
}

const Registro& registroItem() {
    static const Registro r = registro(kCamposItem);
    return r;
}

// The path of an ICMS value with its group's name replaced by "*".
QString caminhoDoCampo(const QString& caminho) {
    if (!caminho.startsWith(kGrupoIcms))
        return caminho;
    const qsizetype fimDoGrupo = caminho.indexOf(QLatin1Char('/'), kGrupoIcms.size());
    if (fimDoGrupo < 0)
        return caminho;
    return kGrupoIcms + QLatin1Char('*') + caminho.mid(fimDoGrupo);
}

QStringList vazios(const Registro& r) {
    QStringList valores;
    valores.reserve(r.nomes.size());
    for (qsizetype i = 0; i < r.nomes.size(); ++i) valores << QString();
    return valores;
}

// Reads the invoices of one XML text, element by element; every element is
// counted in its depth, so that the reader's memory stays in proportion to the
// file (see kProfundidadeMaxima).
class Leitor {
  public:
    explicit Leitor(const QByteArray& conteudo) : xml_(conteudo) {}

    std::vector<Nota> ler() {
        while (!xml_.atEnd()) {
            const QXmlStreamReader::TokenType token = proximo();
            if (token == QXmlStreamReader::DTD)
                throw ArquivoInvalido(
                    QStringLiteral("traz uma declaração de tipo de documento (DTD), que uma NF-e "
                                   "não tem"));
            if (token == QXmlStreamReader::StartElement)
                lerElemento();
        }
        if (xml_.hasError())
            throw ArquivoInvalido(QStringLiteral("%1 (linha %2, coluna %3)")
                                      .arg(xml_.errorString())
                                      .arg(xml_.lineNumber())
                                      .arg(xml_.columnNumber()));
        return std::move(notas_);
    }

  private:
    bool doNFe() const { return xml_.namespaceUri() == kNamespace; }

    // The next token, keeping the depth of the element being read.
    QXmlStreamReader::TokenType proximo() {
        const QXmlStreamReader::TokenType token = xml_.readNext();
        if (token == QXmlStreamReader::StartElement && ++profundidade_ > kProfundidadeMaxima)
            throw ArquivoInvalido(
                QStringLiteral("aninha elementos em mais de %1 níveis (linha %2), e uma NF-e não "
                               "passa de poucas dezenas")
                    .arg(kProfundidadeMaxima)
                    .arg(xml_.lineNumber()));
        if (token == QXmlStreamReader::EndElement)
            --profundidade_;
        return token;
    }

    // Passes over the element just started, to its end.
    void pular() {
        const int nivel = profundidade_;
        while (!xml_.atEnd() && profundidade_ >= nivel) proximo();
    }

    // An element outside any invoice: an invoice, or one that may hold some.
    void lerElemento() {
        if (!doNFe())
            pular();
        else if (xml_.name() == kInfNFe)
            lerNota();
    }

    void lerNota() {
        Nota nota;
        nota.valores = vazios(registroNota());
        Destino destino{registroNota(), nota.valores, &nota};
        lerAtributos(destino);
        lerConteudo(QString(), destino);
        datarPelaDataHora(nota);
        notas_.push_back(std::move(nota));
    }

    // An invoice of the current layout carries dhEmi instead of dEmi.
    void datarPelaDataHora(Nota& nota) {
        const qsizetype data = registroNota().nomes.indexOf(kCampoDataEmissao);
        if (nota.valores[data].isEmpty())
            nota.valores[data] = dataHoraEmissao_.left(kCaracteresDaData);
        dataHoraEmissao_.clear();
    }

    void lerItem(Nota& nota) {
        Item item = vazios(registroItem());
        Destino destino{registroItem(), item, nullptr};
        lerAtributos(destino);
        lerConteudo(QString(), destino);
        nota.det.push_back(std::move(item));
    }

    // Where the values of the record being read go; `nota` takes its items.
    struct Destino {
        const Registro& registro;
        QStringList& valores;
        Nota* nota;
    };

    void guardar(Destino& destino, const QString& caminho, const QString& valor) {
        if (destino.nota && caminho == kCaminhoDataHoraEmissao)
            dataHoraEmissao_ = valor;
        const auto posicao = destino.registro.posicaoDoCaminho.constFind(caminhoDoCampo(caminho));
        if (posicao != destino.registro.posicaoDoCaminho.constEnd())
            destino.valores[*posicao] = valor;
    }

    void lerAtributos(Destino& destino) {
        for (const QXmlStreamAttribute& atributo : xml_.attributes())
            if (atributo.namespaceUri().isEmpty())
                guardar(destino, QStringLiteral("@") + atributo.name().toString(),
                        atributo.value().toString());
    }

    // Reads the element just started up to its end: the text of an element
    // without elements inside is the value of its path.
    void lerConteudo(const QString& caminho, Destino& destino) {
        QString texto;
        bool temElementos = false;
        while (!xml_.atEnd()) {
            switch (proximo()) {
                case QXmlStreamReader::StartElement:
                    temElementos = true;
                    lerFilho(caminho, destino);
                    break;
                case QXmlStreamReader::Characters:
                    texto += xml_.text();
                    break;
                case QXmlStreamReader::EndElement:
                    if (!temElementos && !caminho.isEmpty())
                        guardar(destino, caminho, texto.trimmed());
                    return;
                default:
                    break;
            }
        }
    }

    void lerFilho(const QString& caminho, Destino& destino) {
        if (!doNFe()) {
            pular();
            return;
        }
        const QString nome = xml_.name().toString();
        if (destino.nota && caminho.isEmpty() && nome == kDet) {
            lerItem(*destino.nota);
            return;
        }
        lerConteudo(caminho.isEmpty() ? nome : caminho + QLatin1Char('/') + nome, destino);
    }

    QXmlStreamReader xml_;
    std::vector<Nota> notas_;
    int profundidade_ = 0;
    QString dataHoraEmissao_;  // of the invoice being read
};

RowSet linhasVazias(const QStringList& nomes) {
    std::vector<ColumnInfo> colunas;
    for (const QString& nome : nomes) colunas.push_back({nome, FieldType::String, kLarguraCampo});
    return RowSet(std::move(colunas));
}

void acrescentar(RowSet& linhas, const QStringList& valores) {
    const int linha = linhas.appendRow();
    for (int coluna = 0; coluna < valores.size(); ++coluna)
        linhas.setValue(linha, coluna, valores[coluna]);
}

QString nomeDoArquivo(const QString& caminho) {
    return QFileInfo(caminho).fileName();
}

}  // namespace

const QStringList& camposNota() {
    return registroNota().nomes;
}

const QStringList& camposItem() {
    return registroItem().nomes;
}

QString Nota::valor(const QString& campo) const {
    const qsizetype posicao = camposNota().indexOf(campo);
    return posicao < 0 ? QString() : valores.value(posicao);
}

ArquivoInvalido::ArquivoInvalido(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()) {}

std::vector<Nota> lerXml(const QByteArray& conteudo) {
    return Leitor(conteudo).ler();
}

std::vector<Nota> lerArquivo(const QString& caminho) {
    const QString nome = nomeDoArquivo(caminho);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ArquivoInvalido(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                                  .arg(nome, arquivo.errorString()));
    if (arquivo.size() > kTamanhoMaximoNFe)
        throw ArquivoInvalido(
            QStringLiteral("O arquivo \"%1\" tem mais de %2 MB e não foi lido: não é uma NF-e.")
                .arg(nome)
                .arg(kTamanhoMaximoNFe / (1024 * 1024)));
    std::vector<Nota> notas;
    try {
        notas = lerXml(arquivo.read(kTamanhoMaximoNFe));
    } catch (const ArquivoInvalido& erro) {
        throw ArquivoInvalido(QStringLiteral("O arquivo \"%1\" não pôde ser lido como NF-e: %2")
                                  .arg(nome, QString::fromUtf8(erro.what())));
    }
    if (notas.empty())
        throw ArquivoInvalido(
            QStringLiteral("O arquivo \"%1\" não contém nenhuma Nota Fiscal Eletrônica.")
                .arg(nome));
    return notas;
}

RowSet linhasDasNotas(const std::vector<Nota>& notas) {
    RowSet linhas = linhasVazias(camposNota());
    for (const Nota& nota : notas) acrescentar(linhas, nota.valores);
    return linhas;
}

RowSet linhasDosItens(const std::vector<Nota>& notas) {
    RowSet linhas = linhasVazias(camposItem());
    for (const Nota& nota : notas)
        for (const Item& item : nota.det) acrescentar(linhas, item);
    return linhas;
}

}  // namespace nfe
