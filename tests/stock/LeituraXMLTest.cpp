// The NF-e reading window and the import into sales: the conversions, the
// reader's refusals, the rows an invoice writes, the duplicate, client and
// product look-ups against the database, a failing invoice that stores
// nothing and stops the import, several files imported last first, and a
// picture of the window with two invoices.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/DBGrid.h"
#include "stock/ImportacaoNFe.h"
#include "stock/NFeArquivo.h"
#include "stock/ULeituraXML.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/ProgressWatch.h"
#include "tests/support/SeamScript.h"

namespace {

// ---- small NF-e files

struct ItemTeste {
    // descricao has no default. Every other field defaults to the same item, 2.0000 units at 10.50
    // with subtotal 21.00 (2 × 10.50) in "un", so most tests give only a description.
    QString descricao;
    // The values are put into the XML as written. A test can therefore place a text that does not
    // convert, such as "2,5" in the failing-invoice test.
    QString quantidade = QStringLiteral("2.0000");
    QString unitario = QStringLiteral("10.50");
    QString subtotal = QStringLiteral("21.00");
    QString unidade = QStringLiteral("un");
};

// Tests fill this in member order: numero, cliente, itens, total, data. For example, {"1002",
// cliente, itens, "3.15", "2024-03-06"} sets every member.
struct NotaTeste {
    QString numero;
    QString cliente;
    std::vector<ItemTeste> itens;
    // The total is written into both vProd and vNF of ICMSTot. Its default, 21.00, is the subtotal
    // of one default item.
    QString total = QStringLiteral("21.00");
    QString data = QStringLiteral("2024-03-05");
};

// toHtmlEscaped turns &, <, > and " into entities, so descriptions and client names stay
// well-formed XML. Only those two texts go through it.
QString escapado(const QString& texto) {
    return texto.toHtmlEscaped();
}

// The item number fills both nItem and cProd, so item 2 has code P2. uCom/uTrib share %3,
// qCom/qTrib share %4 and vUnCom/vUnTrib share %5.
QString itemXml(const ItemTeste& item, int numero) {
    // The first arg(int) fills %1 only. The five-argument arg then replaces %2 to %6 in one pass,
    // so a description that contains "%3" is not substituted again.
    return QStringLiteral(
               "<det nItem=\"%1\"><prod><cProd>P%1</cProd><cEAN/><xProd>%2</xProd>"
               "<NCM>73181500</NCM><CFOP>5101</CFOP><uCom>%3</uCom><qCom>%4</qCom>"
               "<vUnCom>%5</vUnCom><vProd>%6</vProd><cEANTrib/><uTrib>%3</uTrib>"
               "<qTrib>%4</qTrib><vUnTrib>%5</vUnTrib><indTot>1</indTot></prod>"
               "<imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"
               "<PIS><PISNT><CST>07</CST></PISNT></PIS>"
               "<COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det>")
        .arg(numero)
        .arg(escapado(item.descricao), item.unidade, item.quantidade, item.unitario, item.subtotal);
}

QString notaXml(const NotaTeste& nota) {
    QString itens;
    int numero = 0;
    // Items are numbered from 1 in the order of nota.itens, because numero is pre-incremented.
    for (const ItemTeste& item : nota.itens) itens += itemXml(item, ++numero);
    // The Signature group, in another namespace, also holds an nNF (999). The reader tests use it
    // to show that the invoice number comes from ide and not from the signature.
    return QStringLiteral(
               "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
               "<infNFe versao=\"2.00\" Id=\"NFe3524%1\"><ide><cUF>35</cUF>"
               "<natOp>Venda de produção do estabelecimento</natOp><mod>55</mod><serie>1</serie>"
               "<nNF>%1</nNF><dEmi>%2</dEmi><tpNF>1</tpNF></ide>"
               "<emit><CNPJ>11222333000181</CNPJ><xNome>Vertexa Indústria</xNome></emit>"
               "<dest><CNPJ>44555666000199</CNPJ><xNome>%3</xNome><enderDest>"
               "<xLgr>Rua das Palmeiras</xLgr><nro>120</nro><xBairro>Centro</xBairro>"
               "<cMun>3549904</cMun><xMun>São José dos Campos</xMun><UF>SP</UF>"
               "<CEP>12245000</CEP><cPais>1058</cPais></enderDest><IE>isento</IE>"
               "<email>compras@cliente.com.br</email></dest>%4"
               "<total><ICMSTot><vProd>%5</vProd><vNF>%5</vNF></ICMSTot></total>"
               "<transp><modFrete>9</modFrete></transp></infNFe>"
               "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><nNF>999</nNF>"
               "</Signature></NFe>")
        .arg(nota.numero, nota.data, escapado(nota.cliente), itens, nota.total);
}

// A batch file of the invoices (one invoice alone is an nfeProc).
QByteArray arquivoXml(const std::vector<NotaTeste>& notas) {
    QString corpo;
    for (const NotaTeste& nota : notas) corpo += notaXml(nota);
    // A single invoice is wrapped in nfeProc and several in enviNFe, both in the NF-e namespace.
    const QString raiz = notas.size() == 1 ? QStringLiteral("nfeProc") : QStringLiteral("enviNFe");
    // toUtf8 matches the encoding named in the XML declaration.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<%1 xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">%2</%1>")
        .arg(raiz, corpo)
        .toUtf8();
}

// An invoice with `niveis` elements nested inside its ide group.
QByteArray aninhado(const QByteArray& valida, int niveis) {
    // niveis opening tags followed by niveis closing tags: niveis 2 gives <g><g></g></g>.
    QByteArray funda;
    for (int i = 0; i < niveis; ++i) funda += "<g>";
    for (int i = 0; i < niveis; ++i) funda += "</g>";
    // replace acts on every <ide>, so each invoice of a batch gets the nesting.
    return QByteArray(valida).replace("<ide>", "<ide>" + funda);
}

// An invoice of the current layout (4.00): the issue date and time in dhEmi, no dEmi.
QByteArray layoutAtual(const QByteArray& valida, const QString& dEmi, const QString& dhEmi) {
    // The version is changed in every place it appears, in the root and in each infNFe. Only the
    // dEmi whose text equals dEmi becomes dhEmi, so an invoice with another date keeps its dEmi.
    return QByteArray(valida)
        .replace("versao=\"2.00\"", "versao=\"4.00\"")
        .replace(QStringLiteral("<dEmi>%1</dEmi>").arg(dEmi).toUtf8(),
                 QStringLiteral("<dhEmi>%1</dhEmi>").arg(dhEmi).toUtf8());
}

// kDuplicada is the message for an invoice already imported when a single file is read.
const QString kDuplicada = QStringLiteral("Já foi dado baixa nesta Nota Fiscal Eletrônica!");
// kDuplicadaVarias is the message used when several files are imported; the tests append the
// invoice number to it, as in kDuplicadaVarias + "10".
const QString kDuplicadaVarias = QStringLiteral("Já foi dado baixa na Nota Fiscal Eletrônica Nº !");

// ---- conversions and reading, without the window

TEST(FormatarValor, ReadsTheInvoicesDecimalsWhateverTheLocale) {
    // The default locale is saved so it can be restored at the end. German writes decimals with a
    // comma, so a parse that follows the locale would fail these cases. Failed EXPECTs do not
    // return, so the restore always runs.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // An empty valor means the text must throw ConversionError. "12,50" is refused even though
    // German reads it, and " 21.00 " with spaces is accepted.
    const struct {
        const char* texto;
        std::optional<double> valor;
    } cases[] = {
        {"1234.56", 1234.56}, {"0.0000", 0.0}, {"-3.5", -3.5}, {" 21.00 ", 21.0}, {"12", 12.0},
        {"12,50", {}},        {"", {}},        {"1e3", {}},    {"1.234.56", {}},  {"abc", {}},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE puts the text into any failure message, so a failing case can be told apart
        // from the others.
        SCOPED_TRACE(c.texto);
        if (c.valor)
            EXPECT_DOUBLE_EQ(formatar_valor(QString::fromLatin1(c.texto)), *c.valor);
        else
            EXPECT_THROW(formatar_valor(QString::fromLatin1(c.texto)), ConversionError);
    }
    QLocale::setDefault(antes);
}

// Only yyyy-MM-dd with two-digit month and day is read. 2024-02-29 is a leap day and is read,
// 2023-02-29 is refused, and so is a dhEmi-style text with time and offset.
TEST(FormatarData, ReadsYearMonthDayOnly) {
    EXPECT_EQ(formatar_data("2024-03-05"), QDate(2024, 3, 5));
    EXPECT_EQ(formatar_data("2024-02-29"), QDate(2024, 2, 29));
    for (const char* texto :
         {"05/03/2024", "2023-02-29", "2024-13-01", "", "2024-3-5", "2024-03-05T10:00:00-03:00"}) {
        SCOPED_TRACE(texto);
        EXPECT_THROW(formatar_data(QString::fromLatin1(texto)), ConversionError);
    }
}

TEST(LeituraNFe, RecordsHoldTheTagsAndTheItemsInTheItemOrder) {
    NotaTeste nota{"1001", "Comercial Horizonte Ltda", {{"Parafuso M12"}, {"Arruela 1/2"}}};
    // lerXml reads from bytes in memory, so no file is involved.
    const std::vector<nfe::Nota> notas = nfe::lerXml(arquivoXml({nota}));
    ASSERT_EQ(notas.size(), 1u);
    const nfe::Nota& lida = notas.front();
    EXPECT_EQ(lida.valor("nNF"), "1001");  // the signature's nNF is not the invoice's
    // Values inside a group are looked up under the group name and the tag, such as ide_dEmi and
    // enderDest_xMun. nNF, vNF and versao are looked up bare.
    EXPECT_EQ(lida.valor("ide_dEmi"), "2024-03-05");
    EXPECT_EQ(lida.valor("dest_xNome"), "Comercial Horizonte Ltda");
    EXPECT_EQ(lida.valor("emit_xNome"), "Vertexa Indústria");
    EXPECT_EQ(lida.valor("enderDest_xMun"), "São José dos Campos");
    EXPECT_EQ(lida.valor("vNF"), "21.00");
    EXPECT_EQ(lida.valor("versao"), "2.00");
    // Each det row holds its item's leaf values in document order. The second item reads: nItem 2,
    // P2, empty cEAN, xProd, NCM, CFOP, uCom, qCom, vUnCom, vProd, empty cEANTrib, uTrib, qTrib,
    // vUnTrib, indTot, orig, CSOSN and the two CSTs, 19 values in all.
    ASSERT_EQ(lida.det.size(), 2u);
    EXPECT_EQ(lida.det[1], QStringList({"2", "P2", "", "Arruela 1/2", "73181500", "5101", "un",
                                        "2.0000", "10.50", "21.00", "", "un", "2.0000", "10.50",
                                        "1", "0", "102", "07", "07"}));
    // The invoice table has one row per invoice, and the item table has one row per item across
    // all invoices.
    EXPECT_EQ(nfe::linhasDasNotas(notas).rowCount(), 1);
    EXPECT_EQ(nfe::linhasDosItens(notas).rowCount(), 2);
}

// What the reader refuses, and that a prefix of the namespace reads as well.
TEST(LeituraNFe, RefusesWhatIsNoNFe) {
    QTemporaryDir pasta;
    const QByteArray valida = arquivoXml({{"7", "Cliente", {{"Item"}}}});
    QByteArray prefixada = valida;
    // Every "<" becomes "<nfe:"; closing tags and the declaration are then repaired. For example,
    // "</nfeProc>" becomes "<nfe:/nfeProc>" and then "</nfe:nfeProc>".
    prefixada.replace("<", "<nfe:").replace("<nfe:/", "</nfe:").replace("<nfe:?", "<?");
    // Every default declaration of the NF-e namespace becomes the nfe prefix. The Signature's own
    // default namespace is left as it was.
    prefixada.replace("xmlns=\"http://www.portalfiscal", "xmlns:nfe=\"http://www.portalfiscal");
    const struct {
        const char* caso;
        QByteArray conteudo;
        const char* mensagem;  // empty: read
    } cases[] = {
        {"a prefixed namespace", prefixada, ""},
        {"no namespace",
         QByteArray(valida).replace(" xmlns=\"http://www.portalfiscal.inf.br/nfe\"", ""),
         "não contém nenhuma Nota Fiscal Eletrônica"},
        {"a DTD with an entity",
         "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
             valida.mid(valida.indexOf("<nfeProc")),
         "declaração de tipo de documento"},
        {"broken XML", valida.left(valida.size() - 5), "não pôde ser lido como NF-e"},
        {"larger than 10 MB", valida + QByteArray(static_cast<int>(nfe::kTamanhoMaximoNFe), ' '),
         "mais de 10 MB"},
        {"elements nested deeper than an invoice", aninhado(valida, 2000), "níveis"},
        {"elements of another namespace nested deeper",
         QByteArray(valida).replace("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">",
                                    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" +
                                        aninhado("<ide>", 2000).mid(5)),
         "níveis"},
        {"nested as deep as the reader goes", aninhado(valida, 50), ""},
    };
    // In the cases, the DTD case keeps the valid body from <nfeProc> on and places its DOCTYPE
    // before it. The 10 MB case pads past kTamanhoMaximoNFe by the valid file's length. The
    // Signature case uses aninhado("<ide>", 2000).mid(5), which drops the leading "<ide>" and
    // leaves only the 2000 levels, so depth is counted outside the NF-e namespace too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        // Every case writes the same path. Truncate keeps a shorter case from inheriting the tail
        // of the one before.
        const QString caminho = pasta.filePath("nota.xml");
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(c.conteudo);
        arquivo.close();
        // An empty message means the file must read, and its first invoice must name the client
        // "Cliente".
        if (*c.mensagem == '\0') {
            EXPECT_EQ(nfe::lerArquivo(caminho).front().valor("dest_xNome"), "Cliente");
            continue;
        }
        // Only ArquivoInvalido is caught. Any other exception leaves the loop and fails the test.
        // The message must give the reason and the file name.
        try {
            nfe::lerArquivo(caminho);
            ADD_FAILURE() << "read";
        } catch (const nfe::ArquivoInvalido& erro) {
            const QString texto = QString::fromUtf8(erro.what());
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.mensagem))) << texto.toStdString();
            EXPECT_TRUE(texto.contains("nota.xml")) << texto.toStdString();
        }
    }
}

// ---- the window

class LeituraXML : public StockFixture {
  protected:
    // The QFile closes and flushes when it goes out of scope, before the returned path reaches the
    // window. A failed open is only an EXPECT, so the path is still returned.
    QString arquivo(const QString& nome, const std::vector<NotaTeste>& notas) {
        const QString caminho = pasta_.filePath(nome);
        QFile file(caminho);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(arquivoXml(notas));
        return caminho;
    }
    // Only CODIGO and NOME are set, which are the two columns the client look-ups compare.
    void cliente(qint64 codigo, const QString& nome) {
        Query insert(banco());
        insert.setSQL("insert into TCLIENTE (CODIGO, NOME) values (:c, :n)");
        insert.ParamByName("c").setAsInteger(codigo);
        insert.ParamByName("n").setAsString(nome);
        insert.ExecSQL();
    }
    // Opens the file in the window.
    void abrir(TFLeituraXML& w, SeamScript& script, const QString& caminho) {
        script.expectOpenFiles({caminho});
        w.btnBuscarXML->click();
    }
    // The data module's rows, the sales' too.
    void carregarVendas() {
        carregar();
        for (ClientDataset* dataset : {DM->TBVENDA, DM->TBITENVENDA}) {
            dataset->Close();
            dataset->Open();
        }
    }
    // As the expectations show, rows come back joined by |, with dates as dd/MM/yyyy and decimals
    // with a comma, such as "3,15".
    std::string vendas() {
        return linhas(
            "select CODIGO, DATA, NR_NOTA, CLIENTE, TOTAL_BRUTO, VALOR_TOTAL, VALOR_DESCONTOS"
            " from TVENDAS order by 1");
    }
    std::string itens() {
        return linhas(
            "select CODIGO, VENDA, PRECO_UNIT, QUANTIDADE, VALORSUBTOTAL, PRODUTO"
            " from ITEN_VENDAS order by 1");
    }
    std::string clientes() {
        return linhas(
            "select CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, UF, CEP, INSCESTADUAL, CNPJ"
            " from TCLIENTE order by 1");
    }
    std::string produtos() {
        return linhas("select CODIGO, DESCRICAO, UNIDADE, ESTOQUEATUAL from TPRODUTO order by 1");
    }
    // Rows the import never writes.
    qint64 outrasLinhas() {
        return inteiro(
            "select (select count(*) from TMOVIMENTACAO) + (select count(*) from TCONTREC)"
            " + (select count(*) from TMOV_CAIXA) + (select count(*) from TCAIXA_DIARIO)"
            " from RDB$DATABASE");
    }

    // Each test's files live in pasta_, which is removed with the fixture.
    QTemporaryDir pasta_;
};

// Two invoices: the sale headers and items, a new upper-case client, an
// existing product (another letter case) lowered, a new product with stock
// 0; a second import writes nothing and says so for each invoice.
TEST_F(LeituraXML, AFileOfTwoInvoicesImportsAndASecondImportWritesNothing) {
    produto(1, "PARAFUSO SEXTAVADO M12", 100);
    carregarVendas();
    // Invoice "nf1001" has two default items and a total of 42.00. Invoice 1002 has 3.5 boxes at
    // 0.90, which is 3.15, and is dated 2024-03-06.
    const QString caminho =
        arquivo("duas.xml", {{"nf1001",
                              "Comercial Horizonte Ltda",
                              {{"Parafuso sextavado m12"}, {"Arruela lisa"}},
                              "42.00"},
                             {"1002",
                              "Comercial Horizonte Ltda",
                              {{"Arruela lisa", "3.5000", "0.90", "3.15", "cx"}},
                              "3.15",
                              "2024-03-06"}});
    SeamScript script;
    TFLeituraXML& w = open(FLeituraXML);
    abrir(w, script, caminho);
    w.btnImportarParaVendas->click();
    script.verify();
    // The grids hold 2 invoices and 3 items.
    EXPECT_EQ(w.ClientDataSet1->RecordCount(), 2);
    EXPECT_EQ(w.ClientDataSet2->RecordCount(), 3);
    // Both sales go to client 1. The number nf1001 is stored as NF1001, and the totals are 42 and
    // 3,15 with no discount.
    EXPECT_EQ(vendas(),
              testdb::lines({"1|05/03/2024|NF1001|1|42|42|0", "2|06/03/2024|1002|1|3,15|3,15|0"}));
    // The Arruela lisa of both invoices is product 2: 2 at 10,5 in sale 1 and 3,5 at 0,9 in sale
    // 2.
    EXPECT_EQ(itens(), testdb::lines({"1|1|10,5|2|21|1", "2|1|10,5|2|21|2", "3|2|0,9|3,5|3,15|2"}));
    EXPECT_EQ(clientes(), testdb::lines({"1|COMERCIAL HORIZONTE LTDA|RUA DAS PALMEIRAS 120|CENTRO|"
                                         "SÃO JOSÉ DOS CAMPOS|SP|12245000|ISENTO|44555666000199"}));
    // The new product was created by the first invoice; the second finds it.
    EXPECT_EQ(produtos(),
              testdb::lines({"1|PARAFUSO SEXTAVADO M12|null|98", "2|ARRUELA LISA|UN|-3,5"}));
    // Product 1 goes from 100 to 98. Product 2 takes its unit from the first invoice ("un" as UN)
    // and starts at 0. The invoice that creates it does not lower it, and the second lowers it by
    // 3,5 to -3,5.
    EXPECT_EQ(outrasLinhas(), 0);
    // The loaded rows show what was stored.
    EXPECT_TRUE(DM->TBVENDA->Locate("NR_NOTA", "1002"));
    EXPECT_TRUE(DM->TBCLIENTE->Locate("NOME", "COMERCIAL HORIZONTE LTDA"));
    EXPECT_DOUBLE_EQ(DM->TBPRODUTOS->Lookup("CODIGO", {1}, "ESTOQUEATUAL").toDouble(), 98);

    // The second import raises one duplicate message per invoice, which is two here, and leaves
    // every table as it was.
    const std::string antes = vendas() + itens() + clientes() + produtos();
    script.expectInformation(kDuplicada).expectInformation(kDuplicada);
    w.btnImportarParaVendas->click();
    script.verify();
    EXPECT_EQ(vendas() + itens() + clientes() + produtos(), antes);
}

// On a database whose code generators are behind its codes (a client, a
// product, a sale and its item imported with codes of their own), the
// invoice's sale, item, new client and new product are stored past them.
TEST_F(LeituraXML, AnInvoiceImportsWithTheGeneratorsBehindPastTheStoredCodes) {
    produto(1, "PARAFUSO SEXTAVADO M12", 100);
    cliente(1, "MADEIREIRA SANTA CATARINA LTDA");
    banco().ExecuteDirect("insert into TVENDAS (CODIGO, NR_NOTA, CLIENTE) values (1, 'ANTIGA', 1)");
    banco().ExecuteDirect(
        "insert into ITEN_VENDAS (CODIGO, VENDA, PRODUTO, QUANTIDADE) values (1, 1, 1, 1)");
    // With the generators behind the stored codes, the codes of the new rows must still come out
    // past them.
    testdb::putGeneratorsBehind(banco());
    carregarVendas();
    const QString caminho = arquivo("uma.xml", {{"nf1001",
                                                 "Comercial Horizonte Ltda",
                                                 {{"Parafuso sextavado m12"}, {"Arruela lisa"}},
                                                 "42.00"}});
    SeamScript script;
    TFLeituraXML& w = open(FLeituraXML);
    abrir(w, script, caminho);
    w.btnImportarParaVendas->click();
    script.verify();
    // The new sale takes code 2 and the new client also takes code 2. The items take codes 2 and
    // 3, and ARRUELA LISA becomes product 2 with stock 0.
    EXPECT_EQ(vendas(),
              testdb::lines({"1|null|ANTIGA|1|null|null|null", "2|05/03/2024|NF1001|2|42|42|0"}));
    EXPECT_EQ(itens(), testdb::lines({"1|1|null|1|null|1", "2|2|10,5|2|21|1", "3|2|10,5|2|21|2"}));
    EXPECT_EQ(produtos(),
              testdb::lines({"1|PARAFUSO SEXTAVADO M12|null|98", "2|ARRUELA LISA|UN|0"}));
}

// Each case: one invoice of one item into a database holding some rows,
// stored after the data module loaded its rows (as another desktop would).
TEST_F(LeituraXML, TheLookUpsAskTheDatabase) {
    // In the expectation below, only the first 50 characters of this name are kept, upper-cased.
    const QString longo = QStringLiteral(
        "Indústria e Comércio de Estruturas Metálicas "
        "São José dos Campos Sociedade Limitada");
    // In the cases, a stored upper-case client equal to the upper-cased name is reused. A stored
    // mixed-case "Acme Ltda" is not, and a new client is made. A product is matched whatever its
    // letter case and lowered from 10 to 8. On a duplicate its stock stays 10.
    const struct {
        const char* caso;
        const char* clienteGuardado;  // client 7, empty: none
        const char* produtoGuardado;  // product 5 with stock 10, empty: none
        const char* vendaGuardada;    // a sale's NR_NOTA, empty: none
        QString clienteDaNota;
        const char* descricaoDoItem;
        // The sale's client and the item's product as stored: the stored client 7
        // or product 5 ("5|stock after"), or a new one ("novo").
        const char* clienteUsado;
        const char* produtoUsado;
        bool duplicada;
    } cases[] = {
        {"known client in upper case, mixed-case name", "ACME LTDA", "", "", "Acme Ltda", "Novo",
         "7|ACME LTDA", "novo|NOVO|0", false},
        {"registered client in mixed case is another", "Acme Ltda", "", "", "Acme Ltda", "Novo",
         "novo|ACME LTDA", "novo|NOVO|0", false},
        {"known product in another letter case", "", "PORCA M12", "", "Ana", "porca m12",
         "novo|ANA", "5|PORCA M12|8", false},
        {"a longer name is cut to its column", "", "", "", longo, "Novo",
         "novo|INDÚSTRIA E COMÉRCIO DE ESTRUTURAS METÁLICAS SÃO J", "novo|NOVO|0", false},
        {"a sale holds the number", "", "PORCA M12", "77", "Ana", "porca m12", "", "5|PORCA M12|10",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        // Items are emptied first, then sales, then the clients and products that they point to.
        for (const char* tabela : {"ITEN_VENDAS", "TVENDAS", "TCLIENTE", "TPRODUTO"})
            banco().ExecuteDirect(QStringLiteral("delete from %1").arg(tabela));
        // The rows are loaded before the case's rows are stored, so the look-ups can find those
        // rows only in the database.
        carregarVendas();
        if (*c.clienteGuardado)
            cliente(7, QString::fromUtf8(c.clienteGuardado));
        if (*c.produtoGuardado)
            produto(5, QString::fromUtf8(c.produtoGuardado), 10);
        if (*c.vendaGuardada)
            banco().ExecuteDirect(
                QStringLiteral("insert into TVENDAS (CODIGO, NR_NOTA) values (1, '%1')")
                    .arg(QString::fromLatin1(c.vendaGuardada)));
        const QString caminho = arquivo(
            "caso.xml", {{"77", c.clienteDaNota, {{QString::fromUtf8(c.descricaoDoItem)}}}});
        SeamScript script;
        TFLeituraXML& w = open(FLeituraXML);
        abrir(w, script, caminho);
        if (c.duplicada)
            script.expectInformation(kDuplicada);
        w.btnImportarParaVendas->click();
        script.verify();
        // The window is deleted each pass, so the next case opens a new one.
        delete &w;
        // There is one sale either way: the imported one, or only the stored one when the invoice
        // is a duplicate.
        EXPECT_EQ(inteiro("select count(*) from TVENDAS"), 1);
        // The stored sale of the duplicate case has no client, so the client join is checked only
        // for the other cases.
        if (!c.duplicada) {
            EXPECT_EQ(linhas("select case when TCLIENTE.CODIGO = 7 then '7' else 'novo' end,"
                             " TCLIENTE.NOME from TVENDAS"
                             " join TCLIENTE on TCLIENTE.CODIGO = TVENDAS.CLIENTE"),
                      c.clienteUsado);
        }
        const QString produtoUsado = QString::fromUtf8(c.produtoUsado);
        // The query selects product 5 or the others, depending on the expectation. "5|PORCA M12|8"
        // reads CODIGO = 5, with stock 10 minus the item's 2.
        const bool produtoNovo = produtoUsado.startsWith(QStringLiteral("novo"));
        EXPECT_EQ(linhas(QStringLiteral("select case when CODIGO = 5 then '5' else 'novo' end,"
                                        " DESCRICAO, ESTOQUEATUAL from TPRODUTO where CODIGO %1 5")
                             .arg(produtoNovo ? QStringLiteral("<>") : QStringLiteral("="))),
                  produtoUsado.toStdString());
    }
}

// The second invoice holds a value that does not convert: the first is
// stored whole, nothing of the second (neither its client nor its product),
// the error names it once; the corrected file then imports the second.
TEST_F(LeituraXML, AFailingInvoiceStoresNothingAndStopsTheImport) {
    carregarVendas();
    NotaTeste primeira{"501", "Ana Paula Moreira", {{"Chapa de aço"}}};
    // The second item of invoice 502 has qCom "2,5", which formatar_valor refuses because of the
    // comma.
    NotaTeste segunda{"502", "Bruno Carvalho", {{"Tubo redondo"}, {"Cantoneira", "2,5"}}};
    NotaTeste terceira{"503", "Carla Souza", {{"Barra chata"}}};
    SeamScript script;
    TFLeituraXML& w = open(FLeituraXML);
    abrir(w, script, arquivo("falha.xml", {primeira, segunda, terceira}));
    // A single error names invoice 502. Invoice 503 is never reached.
    script.expectErrorContaining("Nº 502");
    w.btnImportarParaVendas->click();
    script.verify();
    EXPECT_EQ(linhas("select NR_NOTA from TVENDAS"), "501");
    EXPECT_EQ(linhas("select NOME from TCLIENTE"), "ANA PAULA MOREIRA");
    EXPECT_EQ(linhas("select DESCRICAO from TPRODUTO"), "CHAPA DE AÇO");
    EXPECT_EQ(inteiro("select count(*) from ITEN_VENDAS"), 1);

    // Converting 502 alone shows that the message names the tag and the item's position, "qCom do
    // item 2".
    try {
        converterNota(nfe::lerXml(arquivoXml({segunda})).front());
        ADD_FAILURE() << "converted";
    } catch (const ConversionError& erro) {
        EXPECT_TRUE(erro.message().contains("qCom do item 2")) << erro.message().toStdString();
    }
    segunda.itens[1].quantidade = "2.5000";
    // The same three invoices again: 501 raises one duplicate message, and 502 and 503 are stored
    // with the new clients 2 and 3. The items come to 1 + 2 + 1 = 4.
    abrir(w, script, arquivo("corrigida.xml", {primeira, segunda, terceira}));
    script.expectInformation(kDuplicada);
    w.btnImportarParaVendas->click();
    script.verify();
    EXPECT_EQ(linhas("select NR_NOTA, CLIENTE from TVENDAS order by CODIGO"),
              testdb::lines({"501|1", "502|2", "503|3"}));
    EXPECT_EQ(inteiro("select count(*) from ITEN_VENDAS"), 4);
}

// Several files: imported last chosen first, each invoice with the other
// duplicate message; one client for a mixed-case name in two files; a
// file that cannot be read stops the import at it.
TEST_F(LeituraXML, SeveralFilesImportLastChosenFirst) {
    carregarVendas();
    const QString a = arquivo("a.xml", {{"10", "Distribuidora Sul Minas", {{"Rebite"}}}});
    const QString b = arquivo("b.xml", {{"20", "DISTRIBUIDORA sul MINAS", {{"Rebite"}}},
                                        {"21", "Outro Cliente", {{"Rebite"}}}});
    SeamScript script;
    TFLeituraXML& w = open(FLeituraXML);
    script.expectOpenFiles({a, b});
    w.btnAbrirNFes->click();
    script.verify();
    // b.xml is imported first, so invoices 20 and 21 become sales 1 and 2, and a.xml's 10 becomes
    // sale 3. "DISTRIBUIDORA sul MINAS" upper-cases to the same name as a.xml's client, so both go
    // to client 1.
    EXPECT_EQ(linhas("select CODIGO, NR_NOTA, CLIENTE from TVENDAS order by CODIGO"),
              testdb::lines({"1|20|1", "2|21|2", "3|10|1"}));
    EXPECT_EQ(inteiro("select count(*) from TCLIENTE"), 2);
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO"), 1);
    // The invoices shown are those of the last file imported.
    EXPECT_EQ(w.ClientDataSet1->RecordCount(), 1);

    QFile quebrado(pasta_.filePath("quebrado.xml"));
    ASSERT_TRUE(quebrado.open(QIODevice::WriteOnly));
    // A lone opening tag with no close, which the reader cannot read.
    quebrado.write("<nfeProc>");
    quebrado.close();
    const QString c = arquivo("c.xml", {{"30", "Terceiro", {{"Rebite"}}}});
    // The files are handled last chosen first: a.xml raises the duplicate message for invoice 10,
    // then quebrado.xml raises the error and stops the import before c.xml.
    script.expectOpenFiles({c, quebrado.fileName(), a})
        .expectInformation(kDuplicadaVarias + "10")
        .expectErrorContaining("quebrado.xml");
    w.btnAbrirNFes->click();
    script.verify();
    EXPECT_EQ(inteiro("select count(*) from TVENDAS"), 3);  // c.xml not reached

    // An empty answer stands for a cancelled dialog and changes nothing. c.xml chosen alone then
    // becomes sale 4.
    script.expectOpenFiles({});  // cancelled
    w.btnAbrirNFes->click();
    script.expectOpenFiles({c});  // one file chosen
    w.btnAbrirNFes->click();
    script.verify();
    EXPECT_EQ(linhas("select NR_NOTA from TVENDAS where CODIGO = 4"), "30");
}

// An import of several files says, file by file, how many invoices it has
// done; the window keeps painting and takes no click meanwhile.
TEST_F(LeituraXML, AnImportSaysHowManyInvoicesAreDone) {
    carregarVendas();
    const QString a = arquivo("a.xml", {{"10", "Distribuidora Sul Minas", {{"Rebite"}}}});
    const QString b = arquivo("b.xml", {{"20", "Metalúrgica São Bento", {{"Rebite"}}},
                                        {"21", "Comercial Horizonte Ltda", {{"Arruela"}}}});
    SeamScript script;
    TFLeituraXML& w = open(FLeituraXML);
    ProgressWatch watch;
    // The click on btnSair is made while the import runs; the visible window afterwards shows it
    // had no effect.
    watch.duringTheWork([&](ProgressWindow&) { QTest::mouseClick(w.btnSair, Qt::LeftButton); });
    script.expectOpenFiles({a, b});
    w.btnAbrirNFes->click();
    script.verify();
    const QString importando = QStringLiteral(
        "Importação de NF-e | Importando as notas fiscais eletrônicas para vendas | ");
    // One message per invoice, for each file in the order imported: b.xml's two invoices first,
    // then a.xml's one.
    EXPECT_EQ(watch.seen(), (QStringList{importando + "Arquivo 1 de 2: 1 de 2 notas importadas",
                                         importando + "Arquivo 1 de 2: 2 de 2 notas importadas",
                                         importando + "Arquivo 2 de 2: 1 de 1 notas importadas"}));
    EXPECT_TRUE(w.isVisible());  // "Sair" clicked during the import did nothing
    EXPECT_EQ(inteiro("select count(*) from TVENDAS"), 3);
}

// A file nested far deeper than an invoice ever is, as a hostile file would
// be, is refused with its name and why; nothing of it is shown or written.
TEST_F(LeituraXML, AFileNestedTooDeepIsRefusedAndWritesNothing) {
    carregarVendas();
    const QString caminho = pasta_.filePath("funda.xml");
    QFile file(caminho);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is nested 20000 levels deep, far past the 2000 already refused.
    file.write(aninhado(arquivoXml({{"77", "Cliente Fundo", {{"Rebite"}}}}), 20000));
    file.close();
    SeamScript script;
    TFLeituraXML& w = open(FLeituraXML);
    // Both ways of opening refuse the file: btnBuscarXML's error names the file, and btnAbrirNFes'
    // error names the reason.
    script.expectOpenFiles({caminho}).expectErrorContaining("funda.xml");
    w.btnBuscarXML->click();
    script.expectOpenFiles({caminho}).expectErrorContaining("níveis");
    w.btnAbrirNFes->click();
    script.verify();
    // With nothing loaded, the import writes no row.
    w.btnImportarParaVendas->click();
    EXPECT_EQ(inteiro("select count(*) from TVENDAS"), 0);
    EXPECT_EQ(inteiro("select count(*) from TCLIENTE"), 0);
    EXPECT_EQ(inteiro("select count(*) from TPRODUTO"), 0);
}

// An invoice of the current layout has dhEmi (date, time and offset) and no
// dEmi: its sale is dated by the date of dhEmi; dEmi, where present, stands.
TEST_F(LeituraXML, AnInvoiceOfTheCurrentLayoutIsDatedByDhEmi) {
    carregarVendas();
    const QString caminho = pasta_.filePath("atual.xml");
    QFile file(caminho);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the invoice dated 2024-03-05 becomes dhEmi 2024-03-15T23:30:00-03:00; 4002 keeps its
    // dEmi of 2024-03-07.
    file.write(
        layoutAtual(arquivoXml({{"4001", "Loja Atual", {{"Rebite"}}, "21.00", "2024-03-05"},
                                {"4002", "Loja Atual", {{"Rebite"}}, "21.00", "2024-03-07"}}),
                    "2024-03-05", "2024-03-15T23:30:00-03:00"));
    file.close();
    SeamScript script;
    TFLeituraXML& w = open(FLeituraXML);
    abrir(w, script, caminho);
    // The reader already places the date part of dhEmi in ide_dEmi. The sale is dated 15/03 even
    // though 23:30 at -03:00 is already the 16th in UTC.
    EXPECT_EQ(w.ClientDataSet1->FieldByName("ide_dEmi").AsString(), "2024-03-15");
    w.btnImportarParaVendas->click();
    script.verify();
    EXPECT_EQ(linhas("select NR_NOTA, DATA from TVENDAS order by CODIGO"),
              testdb::lines({"4001|15/03/2024", "4002|07/03/2024"}));
}

// Nothing opened: importing does nothing; the window with two invoices.
TEST_F(LeituraXML, TheWindowWithTwoInvoices) {
    SeamScript script;
    TFLeituraXML& w = open(FLeituraXML);
    // Clicking before any file is opened writes no sale.
    w.btnImportarParaVendas->click();
    EXPECT_EQ(inteiro("select count(*) from TVENDAS"), 0);
    const QString caminho =
        arquivo("tela.xml",
                {{"000123456",
                  "Metalúrgica São José dos Campos Indústria e Comércio Ltda",
                  {{"Parafuso sextavado aço inox 304 M12 x 80 mm rosca inteira", "1250.0000",
                    "1.3590", "1698.75"},
                   {"Arruela lisa zincada 1/2 polegada", "3000.0000", "0.0900", "270.00", "pc"}},
                  "1968.75"},
                 {"000123457",
                  "Comércio de Ferragens Nossa Senhora Aparecida Ltda ME",
                  {{"Chapa de aço carbono 1020 laminada a frio 2,00 x 1200 x 3000 mm", "12.0000",
                    "1845.9000", "22150.80", "kg"}},
                  "22150.80",
                  "2024-03-06"}});
    script.expectOpenFiles({caminho});
    w.btnBuscarXML->click();
    script.verify();
    // The long client and product names come back whole from the grids.
    EXPECT_EQ(w.DBGrid1->cellText(1, 4), "Comércio de Ferragens Nossa Senhora Aparecida Ltda ME");
    EXPECT_EQ(w.DBGrid2->cellText(2, 3),
              "Chapa de aço carbono 1020 laminada a frio 2,00 x 1200 x 3000 mm");
    // VX_PNG_DIR is read with the system temp folder plus "/stock" as its default.
    const QString pasta = qEnvironmentVariable("VX_PNG_DIR", QDir::tempPath() + "/stock");
    QDir().mkpath(pasta);
    // qWait processes pending events, such as paints, before the window is grabbed.
    QTest::qWait(50);
    EXPECT_TRUE(w.grab().save(pasta + "/TFLeituraXML.png"));
}

// Two desktops on one server database: the other desktop imports the first
// invoice after this one loaded its rows; this desktop's import of the file
// finds that sale, that client and that product in the database, and both
// stock changes stay.
TEST(LeituraXMLTwoDesktops, WhatAnotherDesktopImportedIsFound) {
    // Skipped unless a test server is available.
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    resetModeVariables();
    testdb::ServerDesktop desktop;
    const QString& linha = desktop.linha;
    registerStockWindows();
    // Product 1 is stored through this desktop's connection before its datasets are opened.
    DM->SQLConnection1->ExecuteDirect(
        "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL) values (1, 'REBITE POP', 50)");
    for (ClientDataset* dataset : {DM->TBVENDA, DM->TBITENVENDA, DM->TBCLIENTE, DM->TBPRODUTOS})
        dataset->Open();
    const NotaTeste primeira{"900", "Serralheria Boa Vista", {{"Rebite pop"}, {"Perfil U"}}};
    const NotaTeste segunda{"901", "Serralheria Boa Vista", {{"Rebite pop"}, {"Perfil U"}}};
    {
        // A second data module with its own connection to the same database imports invoice 900.
        // That makes client 1, lowers REBITE POP from 50 to 48 and creates PERFIL U at 0. It is
        // destroyed at the end of the block.
        TDM outro;
        outro.SQLConnection1->setDatabase(linha);
        outro.SQLConnection1->setAccount(TestDatabase::user(), TestDatabase::password());
        outro.SQLConnection1->Open();
        ImportacaoNFe(outro).importar(nfe::lerXml(arquivoXml({primeira})).front());
    }
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath("duas.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(arquivoXml({primeira, segunda}));
    arquivo.close();
    {
        SeamScript script;
        // The window is created without a parent and deleted at the end of the block.
        TFLeituraXML& w = createForm(FLeituraXML, nullptr);
        script.expectOpenFiles({arquivo.fileName()});
        w.btnBuscarXML->click();
        // 900 is found in the database as a duplicate. Only 901 is imported, and it uses client 1
        // and products 1 and 2.
        script.expectInformation(kDuplicada);
        w.btnImportarParaVendas->click();
        script.verify();
        delete &w;
    }
    Connection& banco = *DM->SQLConnection1;
    EXPECT_EQ(testdb::lines(testdb::rows(banco, "select NR_NOTA, CLIENTE from TVENDAS order by 1")),
              testdb::lines({"900|1", "901|1"}));
    // 50 − 2 − 2 = 46 for REBITE POP. PERFIL U was created at 0 by the other desktop and lowered
    // only by 901, to -2.
    EXPECT_EQ(testdb::lines(testdb::rows(
                  banco, "select CODIGO, DESCRICAO, ESTOQUEATUAL from TPRODUTO order by 1")),
              testdb::lines({"1|REBITE POP|46", "2|PERFIL U|-2"}));
    EXPECT_EQ(Query::scalarInt(banco, "select count(*) from TCLIENTE"), 1);
}

}  // namespace
