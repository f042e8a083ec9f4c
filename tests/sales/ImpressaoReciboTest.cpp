// The instalment receipt through its callers' protocol: the sale's titles in
// due-date order with the settled one bold at 8 pt under the company's, the
// sale's and the client's data, on the 105.04 × 297 mm paper with two copies;
// a title without sale alone; a sale or client gone leaving blanks.
#include "sales/UImpressaoRecibo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportUnits.h"
#include "tests/report/PdfTools.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"

namespace {

// These are the names of the page items that make up one title's line. The highlight of each of
// the five is checked line by line.
const QStringList kLineFields = {"DATA_VENDA", "DATA_VENCIMENTO", "DATA_PAGAMENTO", "VALOR",
                                 "ESTADO"};

// Sale 12 of client 7 has four titles stored out of due-date order (21 to
// 24); sale 13 has title 25; titles 26 (VENDA 0, client 8) and 27 (no sale,
// client 7) belong to no sale.
class ImpressaoRecibo : public ::testing::Test {
  protected:
    // Sale 13 has no seller. Both sales reference clients 7 and 8, which are inserted just before
    // them.
    ImpressaoRecibo() {
        for (const char* sql : {
                 "update TEMPRESA set RAZAO_SOCIAL = 'INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA "
                 "LTDA', ENDERECO = 'AV. PRESIDENTE JUSCELINO KUBITSCHEK, 1234 - SALA 56', CIDADE "
                 "= 'SÃO JOSÉ DOS CAMPOS', UF = 'SP', CNPJ = '12.345.678/0001-90'",
                 "insert into TVENDEDOR (CODIGO, NOME) values (3, 'CARLOS EDUARDO PEREIRA DA "
                 "SILVA')",
                 "insert into TCLIENTE (CODIGO, NOME) values (7, 'MARIA APARECIDA DOS SANTOS "
                 "OLIVEIRA')",
                 "insert into TCLIENTE (CODIGO, NOME) values (8, 'JOÃO BATISTA FERREIRA')",
                 "insert into TVENDAS (CODIGO, NR_NOTA, DATA, VALOR_TOTAL, CLIENTE, VENDEDOR) "
                 "values (12, '00012', '2025-12-15', 12345.67, 7, 3)",
                 "insert into TVENDAS (CODIGO, NR_NOTA, DATA, VALOR_TOTAL, CLIENTE) values (13, "
                 "'00013', '2025-12-16', 99, 8)",
             })
            banco().ExecuteDirect(QString::fromUtf8(sql));
        // Codes 21 to 24 are due in March, January, February and December. By due date the order
        // is 24, 22, 23, 21, which is the order the receipt is expected to list them in.
        titulo(21, 12, 7, "2026-03-15", 4115.22, "ABERTO", nullptr);
        titulo(22, 12, 7, "2026-01-15", 4115.22, "PAGO", "2026-01-15");
        titulo(23, 12, 7, "2026-02-15", 4115.23, "ATRASADO", nullptr);
        // A zero value still makes a line, which the receipt prints as "R$0,00".
        titulo(24, 12, 7, "2025-12-15", 0.0, "PAGO", "2025-12-15");
        titulo(25, 13, 8, "2026-01-16", 99, "ABERTO", nullptr);
        // VENDA is stored as 0 here, and as NULL for title 27 on the next line. Both count as "no
        // sale" for the receipt.
        titulo(26, 0, 8, "2026-04-01", 250, "ABERTO", nullptr);
        titulo(27, -1, 7, "2026-04-02", 75, "ABERTO", nullptr);
        // This is the folder where the first test saves its page image.
        QDir().mkpath(QDir::tempPath() + "/vertexa-i27");
    }
    // The global is set by imprimirReciboParcela, so it is put back to 0 to keep its value out of
    // the next test.
    ~ImpressaoRecibo() override { CodigoParcelaRecibo = 0; }

    Connection& banco() { return *DM->SQLConnection1; }
    // venda -1: no sale (NULL).
    void titulo(int codigo, int venda, int cliente, const char* vencimento, double valor,
                const char* estado, const char* pagamento) {
        // Every title shares DATA_VENDA 2025-12-15; the other columns come from named parameters.
        Query insert(banco());
        insert.setSQL(
            "insert into TCONTREC (CODIGO, VENDA, CLIENTE, DATA_VENDA, DATA_VENCIMENTO, "
            "DATA_PAGAMENTO, VALOR, ESTADO) values (:c, :v, :cl, '2025-12-15', :venc, :pag, "
            ":valor, :estado)");
        insert.ParamByName("c").setAsInteger(codigo);
        // Only a negative venda clears the parameter to NULL, so 0 is stored as 0.
        if (venda >= 0)
            insert.ParamByName("v").setAsInteger(venda);
        else
            insert.ParamByName("v").Clear();
        insert.ParamByName("cl").setAsInteger(cliente);
        insert.ParamByName("venc").setAsDate(QDate::fromString(vencimento, Qt::ISODate));
        // A null pagamento leaves DATA_PAGAMENTO NULL, as for unpaid titles.
        if (pagamento)
            insert.ParamByName("pag").setAsDate(QDate::fromString(pagamento, Qt::ISODate));
        else
            insert.ParamByName("pag").Clear();
        insert.ParamByName("valor").setAsFloat(valor);
        insert.ParamByName("estado").setAsString(estado);
        insert.ExecSQL();
    }

    // Runs the callers' protocol and hands the previewed page to `check`.
    void imprimir(qint64 parcela, qint64 venda, const std::function<void(ReportPreview&)>& check) {
        // Exactly one modal named "ReportPreview" is expected. The dynamic_cast to a reference
        // throws std::bad_cast if the shown dialog is not one, and `check` runs while the dialog
        // is open.
        SeamScript script;
        script.expectModal("ReportPreview",
                           [&](QDialog& shown) { check(dynamic_cast<ReportPreview&>(shown)); });
        // owner_ is passed as the parent; the first test checks that the receipt form ends up as
        // its child.
        imprimirReciboParcela(&owner_, parcela, venda);
        // This fails if the expected preview was never shown.
        script.verify();
    }

    // module_ is declared before owner_, so owner_ is destroyed first, taking its QObject children
    // (the receipt form among them) with it, and only then module_.
    testdb::TestDataModule module_;
    QObject owner_;
};

// The texts of one column of the lines, top to bottom.
QStringList column(const PreparedPage& page, const QString& field) {
    QStringList texts;
    // Items are taken in the order page.texts() yields them and filtered by item name.
    for (const PageItem& item : page.texts())
        if (item.name == field)
            texts << item.text;
    return texts;
}

// For each line of a column, top to bottom: bold at 8 pt (true) or regular at 7 pt (false).
std::vector<bool> highlighted(const PreparedPage& page, const QString& field) {
    std::vector<bool> lines;
    for (const PageItem& item : page.texts()) {
        if (item.name != field)
            continue;
        // The exact float comparisons match the 8.0 and 7.0 point sizes the receipt sets.
        const bool bold = item.font.bold() && item.font.pointSizeF() == 8.0;
        const bool regular = !item.font.bold() && item.font.pointSizeF() == 7.0;
        // An item matching neither style fails here but is still pushed as not bold, so the line
        // count stays right.
        EXPECT_TRUE(bold || regular) << field.toStdString();
        lines.push_back(bold);
    }
    return lines;
}

// Title 23 of sale 12 is printed. In due-date order the lines are 24, 22, 23, 21, so the third
// line is the bold one.
TEST_F(ImpressaoRecibo, TheSalesTitlesInDueDateOrderWithTheSettledOneBold) {
    imprimir(23, 12, [](ReportPreview& preview) {
        ASSERT_EQ(preview.pages().PageCount(), 1);
        const PreparedPage& page = preview.pages().page(1);
        page.toImage(2.0).save(QDir::tempPath() + "/vertexa-i27/TFImpressaoRecibo.png");
        // Half a dot of tolerance absorbs the rounding of the millimetre conversion.
        EXPECT_NEAR(page.size().width(), ReportUnits::mmToDots(105.04), 0.5);
        EXPECT_NEAR(page.size().height(), ReportUnits::mmToDots(297), 0.5);

        EXPECT_EQ(column(page, "DATA_VENCIMENTO"),
                  QStringList({"15/12/2025", "15/01/2026", "15/02/2026", "15/03/2026"}));
        // Values use a dot for thousands and a comma for decimals; title 24's 0.0 gives "R$0,00".
        EXPECT_EQ(column(page, "VALOR"),
                  QStringList({"R$0,00", "R$4.115,22", "R$4.115,23", "R$4.115,22"}));
        EXPECT_EQ(column(page, "ESTADO"), QStringList({"PAGO", "PAGO", "ATRASADO", "ABERTO"}));
        // Unpaid titles still have a DATA_PAGAMENTO item, just empty, so the column keeps four
        // entries.
        EXPECT_EQ(column(page, "DATA_PAGAMENTO"),
                  QStringList({"15/12/2025", "15/01/2026", "", ""}));
        // Line 3 is title 23: its five texts bold at 8 pt, the others regular at 7 pt.
        for (const QString& field : kLineFields)
            EXPECT_EQ(highlighted(page, field), std::vector<bool>({false, false, true, false}))
                << field.toStdString();
        for (const char* text :
             {"Recibo",
              "Empresa: ",
              "INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA",
              "Endereço: ",
              "AV. PRESIDENTE JUSCELINO KUBITSCHEK, 1234 - SALA 56",
              "Cidade: ",
              "SÃO JOSÉ DOS CAMPOS",
              "Estado: ",
              "SP",
              "CNPJ: ",
              "12.345.678/0001-90",
              "N° Nota: ",
              "00012",
              "Venda: ",
              "12",
              "Vendedor: ",
              "CARLOS EDUARDO PEREIRA DA SILVA",
              "Data da Venda: ",
              "Valor Total da Venda: ",
              "R$12.345,67",
              "Cliente: ",
              "MARIA APARECIDA DOS SANTOS OLIVEIRA",
              "Data Venda",
              "Data Vencimento",
              "Data Pagamento",
              "Valor",
              "Estado",
              "Este comprovante não é válido como nota fiscal,nem como cupom fiscal."})
            EXPECT_NE(page.findText(QString::fromUtf8(text)), nullptr) << text;
        EXPECT_TRUE(page.findText("Recibo")->font.bold());
        // Sale 13's title is worth 99, so its absence shows that only sale 12's titles are listed.
        EXPECT_EQ(page.findText("R$99,00"), nullptr);  // sale 13's title
    });
    EXPECT_EQ(CodigoParcelaRecibo, 23);
    ASSERT_NE(FImpressaoRecibo.data(), nullptr);
    EXPECT_EQ(FImpressaoRecibo->parent(), &owner_);
    // Two copies is why the PDF test counts two pages.
    EXPECT_EQ(FImpressaoRecibo->QuickRep2->Copies(), 2);
    EXPECT_EQ(FImpressaoRecibo->QuickRep2->MarginsMm(), QMarginsF(3, 1, 1, 1));
}

// Both titles are printed with venda 0. Each yields a single bold line and blank sale captions,
// whether VENDA is stored as 0 (title 26) or as NULL (title 27).
TEST_F(ImpressaoRecibo, ATitleWithoutSaleListsItselfAloneWithTheSaleFieldsBlank) {
    const struct {
        qint64 parcela;
        const char* vencimento;
        const char* cliente;
    } cases[] = {
        {26, "01/04/2026", "JOÃO BATISTA FERREIRA"},                // VENDA 0
        {27, "02/04/2026", "MARIA APARECIDA DOS SANTOS OLIVEIRA"},  // VENDA empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parcela);
        imprimir(c.parcela, 0, [&](ReportPreview& preview) {
            const PreparedPage& page = preview.pages().page(1);
            EXPECT_EQ(column(page, "DATA_VENCIMENTO"), QStringList{c.vencimento});
            EXPECT_EQ(highlighted(page, "VALOR"), std::vector<bool>{true});
            EXPECT_NE(page.findText(QString::fromUtf8(c.cliente)), nullptr);
            EXPECT_EQ(FImpressaoRecibo->txtNota->Caption(), QString());
            EXPECT_EQ(FImpressaoRecibo->txtValorTotal->Caption(), QString());
        });
    }
}

// The titles stay in place while their sale and client rows are removed, so the four lines still
// print and only the sale's and client's fields go blank.
TEST_F(ImpressaoRecibo, ASaleOrClientNoLongerStoredLeavesItsFieldsBlank) {
    banco().ExecuteDirect("delete from TVENDAS where CODIGO = 12");
    banco().ExecuteDirect("delete from TCLIENTE where CODIGO = 7");
    imprimir(21, 12, [](ReportPreview& preview) {
        const PreparedPage& page = preview.pages().page(1);
        // Title 21, the last by due date, is the bold one.
        EXPECT_EQ(highlighted(page, "ESTADO"), std::vector<bool>({false, false, false, true}));
        EXPECT_EQ(FImpressaoRecibo->txtNota->Caption(), QString());
        EXPECT_EQ(FImpressaoRecibo->txtVendedor->Caption(), QString());
        EXPECT_EQ(FImpressaoRecibo->txtCliente->Caption(), QString());
    });
}

// PrintRoute sends the preview's printing to `file`. The preview's two copies become two PDF
// pages.
TEST_F(ImpressaoRecibo, PrintedFromThePreviewInTwoCopiesOnTheReceiptsPaper) {
    if (!pdfToolsPresent())
        GTEST_SKIP() << "poppler's tools are not installed";
    QTemporaryDir folder;
    const QString file = folder.filePath("recibo.pdf");
    PrintRoute route(file);
    imprimir(22, 12, [](ReportPreview& preview) { preview.printReport(); });
    EXPECT_EQ(pdfPageCount(file), 2);
    // 105.04 × 297 mm, in the whole points the PDF writer keeps.
    EXPECT_EQ(pdfPageSize(file, 1), QStringLiteral("298 x 842"));
    EXPECT_TRUE(pdfText(file).contains("MARIA APARECIDA DOS SANTOS OLIVEIRA"));
}

}  // namespace
