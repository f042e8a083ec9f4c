// Every report of the registrations, prepared with the longest values each of
// its columns holds: no text prints over another or past the printable area,
// and the long names and addresses wrap into their rows instead of being lost.
// With VX_RENDER_DIR set, each first page is also saved there as a picture.
#include <QComboBox>
#include <QDir>
#include <functional>

#include "platform/data/ClientDataset.h"
#include "platform/report/PreparedReport.h"
#include "registrations/UFiltroCentroCusto.h"
#include "registrations/UImpressaoCliente.h"
#include "registrations/UImpressaoFornecedores.h"
#include "registrations/URelatorioCentro.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/report/PageChecks.h"

namespace {

// Texts as long as their columns: names, addresses and e-mails of real shape.
const QString kNome50 = QStringLiteral("MARIA APARECIDA DOS SANTOS FERREIRA DE ALBUQUERQUE");
// Cut or padded to 100 characters by sized() for the client rows and to 80 for the company row;
// the ENDERECO check at the end compares against the 100-character form.
const QString kEndereco100 = QStringLiteral(
    "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, 1.234, BLOCO B, APTO 1502, JARDIM "
    "PAULISTANO");
const QString kTelefone20 = QStringLiteral("(011)99876-5432 R.12");
const QString kRazao100 = QStringLiteral(
    "INDÚSTRIA E COMÉRCIO DE MÓVEIS, ESTOFADOS E COLCHÕES IRMÃOS ARAÚJO & FILHOS LTDA - "
    "FILIAL CAMPINAS SP");
const QString kEmail50 = QStringLiteral("atendimento.comercial@irmaosaraujomoveis.com.br");
const QString kProduto150 = QStringLiteral(
    "GUARDA-ROUPA CASAL 6 PORTAS 4 GAVETAS EM MDF BRANCO ACETINADO COM ESPELHO CENTRAL, "
    "PUXADORES DE ALUMÍNIO ESCOVADO E PÉS REGULÁVEIS - LINHA PREMIUM");

// Always gives exactly size characters: the text is cut at size, and a shorter one is padded on
// the right with 'X'. For example, sized("AB", 4) gives "ABXX", and sized(kNome50, 10) gives
// "MARIA APAR".
QString sized(const QString& text, int size) {
    return text.left(size).leftJustified(size, QLatin1Char('X'), true);
}

class ReportsWithLongValues : public RegistrationFixture {
  protected:
    // Writes straight to the database through executar; the test calls it before building any
    // report window, so the windows' tables find these rows when opened.
    void fillLongRows() {
        // The company row feeds the report headers: razão social cut to 50 characters, address to
        // 80.
        executar(QStringLiteral("update TEMPRESA set RAZAO_SOCIAL = '%1', ENDERECO = '%2', "
                                "CIDADE = 'SÃO JOSÉ DOS CAMPOS', UF = 'SP', "
                                "CNPJ = '12.345.678/0001-90'")
                     .arg(sized(kRazao100, 50), sized(kEndereco100, 80)));
        // Sixty clients and sixty suppliers, enough for each list to run past one page, which
        // check() asserts with at least two pages.
        for (int codigo = 1; codigo <= 60; ++codigo) {
            // Codes 1000000001 to 1000000060 have ten digits, so the code column is pressed for
            // width too.
            executar(QStringLiteral("insert into TCLIENTE (CODIGO, NOME, ENDERECO, TELEFONE1) "
                                    "values (%1, '%2', '%3', '%4')")
                         .arg(1000000000 + codigo)
                         .arg(sized(kNome50, 50), sized(kEndereco100, 100), kTelefone20));
            executar(QStringLiteral("insert into TFORNECEDOR (CODIGO, DESCRICAO, RAZAO_SOCIAL, "
                                    "TELEFONE1, TELEFONE2, EMAIL) values (%1, '%2', '%3', "
                                    "'(011)9876-5432', '(011)9876-5432', '%4')")
                         .arg(1000000000 + codigo)
                         .arg(sized(kRazao100, 50), sized(kRazao100, 100), sized(kEmail50, 50)));
        }
        // A single product with a 150-character description; every movement below names it.
        executar(QStringLiteral("insert into TPRODUTO (CODIGO, DESCRICAO) values (10, '%1')")
                     .arg(sized(kProduto150, 150)));
        executar(QStringLiteral("insert into CENTRO_CUSTO (CODIGO, DESCRICAO) values (1, '%1')")
                     .arg(sized(kRazao100, 50)));
        // Eighty movements, all on cost centre 1 and naming supplier and client 1000000001; odd
        // codes are ENTRADA, even ones SAIDA, and the amounts carry many digits to press the
        // number columns.
        for (int codigo = 1; codigo <= 80; ++codigo)
            executar(QStringLiteral(
                         "insert into TMOVIMENTACAO (CODIGO, PRODUTO, QUANTIDADE, PRECO_UNITARIO, "
                         "PRECO_TOTAL, DATA, HORARIO, NOTA_COMPRA, TIPO, CENTRO_CUSTO, "
                         "FORNECEDOR, CLIENTE) values (%1, 10, 12345.678, 9999999.99, "
                         "99999999.99, '2024-12-28', '23:59:59', '%2', '%3', 1, %4, %5)")
                         .arg(codigo)
                         .arg(sized(QStringLiteral("NF-E 35241212345678000190550010000012341"), 50),
                              codigo % 2 ? QStringLiteral("ENTRADA") : QStringLiteral("SAIDA"))
                         .arg(1000000001)
                         .arg(1000000001));
    }

    // Each page keeps its texts apart and inside the page; the first is saved for a look.
    void check(Report& report, const QString& name) {
        // At least two pages are required, so page breaks and the second page's layout are always
        // exercised.
        const PreparedReport& pages = report.Prepare();
        ASSERT_GE(pages.PageCount(), 2) << name.toStdString();
        for (int n = 1; n <= pages.PageCount(); ++n) {
            SCOPED_TRACE(QStringLiteral("%1, page %2").arg(name).arg(n).toStdString());
            // Checked against the report's own printable area, page by page; the trace names the
            // report and page of any failure.
            expectTextsApart(pages.page(n), printableArea(report));
        }
        // Saving is optional: with VX_RENDER_DIR unset or empty nothing is written, otherwise
        // pages 1 and 2 go to <dir>/<name>-1.png and -2.png at scale 1.5.
        const QString folder = qEnvironmentVariable("VX_RENDER_DIR");
        if (!folder.isEmpty())
            for (int n : {1, 2})
                pages.page(n).toImage(1.5).save(
                    QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(n));
    }

    // The texts of a column on a page, as shown.
    static QStringList shownIn(const PreparedPage& page, const QString& column) {
        // Matches by item name, so it gathers every text printed from that column on the page in
        // page.texts() order; shownText may hold line breaks where a value wrapped.
        QStringList shown;
        for (const PageItem& item : page.texts())
            if (item.name == column)
                shown << item.shownText;
        return shown;
    }
};

TEST_F(ReportsWithLongValues, NoTextCoversAnotherOrRunsPastThePage) {
    fillLongRows();
    // Shared parent for the three report windows.
    QWidget owner;

    TFImpressaoCliente clientes(&owner);
    clientes.TBCliente->Open();
    check(*clientes.QuickRep1, QStringLiteral("TFImpressaoCliente"));
    // Long names and addresses wrap whole into their rows; nothing of them is lost.
    const QStringList enderecos = shownIn(clientes.QuickRep1->prepared().page(1), "ENDERECO");
    ASSERT_FALSE(enderecos.isEmpty());
    // Equality holds only if each line break stands where a space was, so the wrap neither cuts
    // letters nor drops any of the 100 characters.
    EXPECT_EQ(QString(enderecos.front()).replace(QLatin1Char('\n'), QLatin1Char(' ')),
              sized(kEndereco100, 100));

    TFImpressaoFornecedores fornecedores(&owner);
    fornecedores.TBFORNECEDOR->Open();
    check(*fornecedores.QuickRep1, QStringLiteral("TFImpressaoFornecedores"));

    // The cost-centre report is reached through its filter window, registered as
    // FFiltroCentroCusto and shown; after the centre is chosen by its 50-character name,
    // montar_relatorio runs and FRelatorioCentro's report is checked.
    TFFiltroCentroCusto filtro(&owner);
    FFiltroCentroCusto = &filtro;
    filtro.show();
    filtro.CBCentro->setCurrentText(sized(kRazao100, 50));
    filtro.montar_relatorio();
    check(*FRelatorioCentro->QuickRep1, QStringLiteral("TFRelatorioCentro"));
    // Amounts, quantities, dates and times show whole.
    const PreparedPage& centro = FRelatorioCentro->QuickRep1->prepared().page(1);
    // A trailing ellipsis (U+2026) marks a text cut to fit; none of these columns may end with
    // one.
    for (const char* column : {"QUANTIDADE", "PRECO_UNITARIO", "PRECO_TOTAL", "DATA", "HORARIO"})
        for (const QString& shown : shownIn(centro, QString::fromLatin1(column)))
            EXPECT_FALSE(shown.endsWith(QChar(0x2026))) << column << " " << shown.toStdString();
}

}  // namespace
