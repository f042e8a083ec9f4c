// The free receipt: the main menu's "Imprimir Recibo" opens it; the preview
// and the print show exactly the typed texts (an empty box an empty line),
// Enter in the last box previews, and nothing is written to the database.
#include "sales/URecibo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/MenuLayout.h"
#include "app/UMenu.h"
#include "core/Globals.h"
#include "core/ModeVariables.h"
#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/Query.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPrinting.h"
#include "platform/ui/Edit.h"
#include "sales/MenuRegistrations.h"
#include "sales/URelatorioRecibo.h"
#include "tests/report/PdfTools.h"
#include "tests/support/SchemaDatabase.h"
#include "tests/support/SeamScript.h"
#include "tests/support/Typing.h"

namespace {

// What a shop types, Edit1 to Edit11; the second line of the reference is left empty.
const QStringList kTyped = {
    "2025/0347",
    "R$ 5.347,89",
    "COMÉRCIO DE MATERIAIS DE CONSTRUÇÃO SÃO JOÃO BATISTA LTDA",
    "cinco mil, trezentos e quarenta e sete reais e oitenta e nove centavos",
    "pagamento integral da nota fiscal 004512, referente a portas e janelas",
    "",
    "São José dos Campos, dia 15 de dezembro de 2025",
    "INDÚSTRIA E COMÉRCIO DE MÓVEIS VERTEXA LTDA",
    "MARIA APARECIDA DOS SANTOS OLIVEIRA",
    "123.456.789-09",
    "AV. PRESIDENTE JUSCELINO KUBITSCHEK, 1234 - SALA 56 - CENTRO",
};

// Rows of every table of the main database, as one number per table.
QStringList rowCounts(Connection& banco) {
    // Each entry reads "NAME=count", one per table of the main schema. Comparing the lists taken
    // before and after shows no table gained or lost rows; only counts are compared.
    QStringList counts;
    for (const schema::TableDef* table : schema::tablesOf(schema::DatabaseKind::Main))
        counts << table->name + "=" +
                      QString::number(Query::scalarInt(
                          banco, "select count(*) from " + schema::sqlName(table->name)));
    return counts;
}

class Recibo : public ::testing::Test {
  protected:
    Recibo() {
        QDir().mkpath(QDir::tempPath() + "/vertexa-i27");
        // createForm fills FRecibo. Each box is then filled with setText and not typed: kTyped[i]
        // goes into box i.
        window_ = &createForm(FRecibo, nullptr);
        window_->show();
        activate(window_);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
        for (int i = 0; i < kTyped.size(); ++i) boxes()[i]->setText(kTyped[i]);
    }
    ~Recibo() override { delete window_; }

    // Boxes and labels pair by index, so Edit1 prints in QRLabel10 and Edit11 prints in QRLabel20.
    std::vector<Edit*> boxes() {
        TFRecibo& w = *window_;
        return {w.Edit1, w.Edit2, w.Edit3, w.Edit4,  w.Edit5, w.Edit6,
                w.Edit7, w.Edit8, w.Edit9, w.Edit10, w.Edit11};
    }
    std::vector<ReportLabel*> labels() {
        TFRelatorioRecibo& r = *FRelatorioRecibo;
        return {r.QRLabel10, r.QRLabel11, r.QRLabel12, r.QRLabel13, r.QRLabel14, r.QRLabel15,
                r.QRLabel16, r.QRLabel17, r.QRLabel18, r.QRLabel19, r.QRLabel20};
    }

    testdb::TestDataModule module_;
    TFRecibo* window_ = nullptr;
};

TEST_F(Recibo, ShowingFocusesTheFirstBox) {
    EXPECT_EQ(window_->windowTitle(), "Emissão de Recibo");
    // Showing the window must put the focus in the first box.
    EXPECT_EQ(window_->focusWidget(), window_->Edit1);
    window_->grab().save(QDir::tempPath() + "/vertexa-i27/TFRecibo.png");
}

TEST_F(Recibo, EnterInTheLastBoxPreviewsExactlyTheTypedTextsAndWritesNothing) {
    const QStringList before = rowCounts(*DM->SQLConnection1);
    SeamScript script;
    script.expectModal("ReportPreview", [&](QDialog& shown) {
        const PreparedPage& page = dynamic_cast<ReportPreview&>(shown).pages().page(1);
        page.toImage(1.5).save(QDir::tempPath() + "/vertexa-i27/TFRelatorioRecibo.png");
        // The empty sixth text is skipped, because finding an empty string on the page would prove
        // nothing.
        for (const QString& typed : kTyped) {
            if (!typed.isEmpty()) {
                EXPECT_NE(page.findText(typed), nullptr) << typed.toStdString();
            }
        }
        for (const char* caption :
             {"RECIBO N°", "VALOR", "Recebi(emos) de ", "a quantia de ", "Correspondente a ",
              "Assinatura: ", "Nome: ", "CPF/CNPJ", "Endereço: "})
            EXPECT_NE(page.findText(QString::fromUtf8(caption)), nullptr) << caption;
        // findText must find the caption, since a null result would be dereferenced here.
        EXPECT_TRUE(page.findText("RECIBO N°")->font.bold());
    });
    window_->Edit11->setFocus();
    // Enter in the last box opens the preview, and the script above checks it.
    QTest::keyClick(window_->Edit11, Qt::Key_Return);
    script.verify();

    QStringList printed;
    for (ReportLabel* label : labels()) printed << label->Caption();
    // The comparison includes the empty entry, so Edit6 must print an empty QRLabel15.
    EXPECT_EQ(printed, kTyped);
    EXPECT_EQ(FRelatorioRecibo->parent(), window_);
    EXPECT_EQ(FRelatorioRecibo->QuickRep1->MarginsMm(), QMarginsF(15, 15, 15, 15));
    // The row counts must match those taken before the preview.
    EXPECT_EQ(rowCounts(*DM->SQLConnection1), before);
}

TEST_F(Recibo, ImprimirPrintsAtOnceWithoutPreview) {
    if (!pdfToolsPresent())
        GTEST_SKIP() << "poppler's tools are not installed";
    QTemporaryDir folder;
    const QString file = folder.filePath("recibo.pdf");
    PrintRoute route(file);
    // Exactly one print job must be added, with no preview shown in between.
    const int jobs = ReportPrinting::printedJobCount();
    SeamScript script;  // no preview, no box
    window_->btnImprimir->click();
    script.verify();
    EXPECT_EQ(ReportPrinting::printedJobCount(), jobs + 1);
    EXPECT_EQ(pdfPageCount(file), 1);
    // simplified collapses whitespace, so text the PDF splits across lines still matches.
    const QString text = pdfText(file).simplified();
    EXPECT_TRUE(text.contains("COMÉRCIO DE MATERIAIS DE CONSTRUÇÃO SÃO JOÃO BATISTA LTDA"));
    EXPECT_TRUE(text.contains("123.456.789-09"));
}

TEST(ReciboMenu, ImprimirReciboOpensTheFreeReceipt) {
    testdb::TestDataModule module;
    DM->TBEMPRESA->Open();
    LoginUsuario = QStringLiteral("ADMIN");
    registerSalesWindows();
    {
        TFMenu menu;
        // The menu lives on the stack in this inner scope and is destroyed before FRecibo is
        // deleted and the globals are cleared.
        FMenu = &menu;
        menu.show();
        EXPECT_TRUE(menu.menu().reachable(menu.item("Imprimir Recibo")));
        SeamScript script;
        // The modal shown must be the very window that FRecibo points to.
        script.expectModal("TFRecibo", [](QDialog& w) { EXPECT_EQ(&w, FRecibo.data()); });
        menu.item("Imprimir Recibo")->trigger();
        script.verify();
        menu.hide();
    }
    delete FRecibo.data();
    LoginUsuario.clear();
    resetModeVariables();
}

}  // namespace
