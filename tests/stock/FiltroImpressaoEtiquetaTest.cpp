// The configurable label sheet: the sixteen settings saved as CR LF lines and
// restored exactly as typed; the page of the typed size with two labels of the
// product and the current company, each text at its offset from its label's
// place; copies, the font dialog, and what is refused.
#include "stock/UFiltroImpressaoEtiqueta.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPrinting.h"
#include "platform/report/ReportUnits.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "tests/report/PdfTools.h"
#include "tests/stock/LabelFixture.h"
#include "tests/support/SeamScript.h"

using ReportUnits::mmToDots;

namespace {

// A small label sheet: 100 x 40 mm, margins of 3 and 2 mm.
const QStringList kConfiguracao = {
    "Custom Size",      "100", "40", "Landscape", "3",    "3", "2", "2",
    "Liberation Serif", "9",   "10", "190",       "true", "6", "8", "95"};

// Tests write the settings file into the installation the fixture provides and open the window,
// which reads it. They delete the form between cases so that the next opening reads the file anew.
class FiltroImpressaoEtiqueta : public labels::LabelFixture {
  protected:
    TFFiltroImpressaoEtiqueta& openWindow() { return open(FFiltroImpressaoEtiqueta); }

    // Every line, the last included, is followed by ending: CR LF unless a test passes "\n".
    void writeConfiguration(const QStringList& lines, const char* ending = "\r\n") {
        QByteArray bytes;
        for (const QString& line : lines) bytes += line.toUtf8() + ending;
        module_.install().writeFile("Etiqueta_Config.txt", bytes);
    }

    // The eleven number boxes in the order their values are saved: width, height, the four
    // margins, the two lefts, the two tops and the line width. These are file entries 1, 2, 4 to
    // 7, 10, 11, 13, 14 and 15, counted from 0.
    std::vector<Edit*> numberBoxes(TFFiltroImpressaoEtiqueta& w) {
        return {w.txtLargura, w.txtAltura, w.txtEsquerda,         w.txtDireita,
                w.txtAcima,   w.txtAbaixo, w.txtDistanciaMargem1, w.txtDistanciaMargem2,
                w.txtTopo1,   w.txtTopo2,  w.txtLarguraLinha};
    }
};

// Finds the occurrence-th text item, counted from 0, whose text matches exactly, in the page's
// item order.
const PageItem& textOn(const PreparedPage& page, const QString& text, int occurrence) {
    static PageItem none;
    int seen = 0;
    for (const PageItem& item : page.items()) {
        // The post-increment compares seen before counting, so occurrence 0 returns the first
        // match and 1 the second.
        if (item.kind == PageItem::Kind::Text && item.text == text && seen++ == occurrence)
            return item;
    }
    // A missing text is a non-fatal failure; the static empty item lets the caller read its fields
    // and go on.
    ADD_FAILURE() << "no text " << text.toStdString();
    return none;
}

}  // namespace

TEST_F(FiltroImpressaoEtiqueta, SavedSettingsComeBackExactlyAsTypedInSixteenCrLfLines) {
    TFFiltroImpressaoEtiqueta& w = openWindow();
    // With no settings file, every number box is empty, the paper is Custom Size and both copy
    // boxes hold 1.
    for (Edit* box : numberBoxes(w)) EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(w.CBFolha->Text(), "Custom Size");
    EXPECT_EQ(w.txtNumeroCopias->Text(), "1");
    EXPECT_EQ(w.txtCopias->Text(), "1");

    w.CBFolha->setText("A5 148 x 210 mm");
    w.CBModo->setText("Landscape");
    // Spaces, a leading zero and a letter are among the values typed: saving stores each box's
    // text as it stands, with no conversion.
    const QStringList typed = {"148", "210", "7", " 8", "9 ", "010", "12", "345", "x", "20", "999"};
    const std::vector<Edit*> boxes = numberBoxes(w);
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setText(typed[qsizetype(i)]);
    w.CBEtiqueta2Visivel->setChecked(false);
    SeamScript script;
    // The font dialog is scripted to answer Liberation Mono 11, which becomes file entries 8 and
    // 9.
    script.expectFont(QFont("Liberation Mono", 11));
    w.btnFonte->click();
    w.btnSalvar->click();
    script.verify();

    const QByteArray bytes = module_.install().readFile("Etiqueta_Config.txt");
    // Sixteen CR LF pairs and no bare LF, with the last line ended too; splitting on CR LF leaves
    // an empty seventeenth part.
    EXPECT_EQ(bytes.count("\r\n"), 16);
    EXPECT_EQ(bytes.count('\n'), 16);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(QString::fromUtf8(bytes).split("\r\n"),
              (QStringList{"A5 148 x 210 mm", "148", "210", "Landscape", "7", " 8", "9 ", "010",
                           "Liberation Mono", "11", "12", "345", "false", "x", "20", "999", ""}));

    delete FFiltroImpressaoEtiqueta.data();
    TFFiltroImpressaoEtiqueta& again = openWindow();
    // The sixteen entries read back equal those written, with the spaces, zero and letter
    // included.
    EXPECT_EQ(again.configuracao(), QString::fromUtf8(bytes).split("\r\n").mid(0, 16));
    EXPECT_FALSE(again.CBEtiqueta2Visivel->isChecked());
    EXPECT_EQ(again.fonte().family(), "Liberation Mono");
    EXPECT_EQ(again.fonte().pointSize(), 11);
    // The font comes from the file, but fonteEscolhida stays false because this window never
    // opened the dialog.
    EXPECT_FALSE(again.fonteEscolhida());
}

TEST_F(FiltroImpressaoEtiqueta, AFileOfLfLinesReadsTooAndAShortOneIsAConversionError) {
    // Lines ended by LF alone read into the same sixteen settings.
    writeConfiguration(kConfiguracao, "\n");
    TFFiltroImpressaoEtiqueta& w = openWindow();
    EXPECT_EQ(w.configuracao(), kConfiguracao);
    EXPECT_TRUE(w.CBEtiqueta2Visivel->isChecked());
    delete FFiltroImpressaoEtiqueta.data();

    // "True" is not "true": label 2 hidden.
    QStringList other = kConfiguracao;
    // Entry 12 is the second label's visibility, and only the exact text "true" shows it.
    other[12] = "True";
    writeConfiguration(other);
    EXPECT_FALSE(openWindow().CBEtiqueta2Visivel->isChecked());
    delete FFiltroImpressaoEtiqueta.data();

    // With nine lines, entries 9 onward read as empty, and converting an empty one to an integer
    // fails while the window opens.
    writeConfiguration(kConfiguracao.mid(0, 9));
    SeamScript script;
    script.expectError("'' não é um valor inteiro válido");
    openWindow();
    script.verify();
}

TEST_F(FiltroImpressaoEtiqueta, ThePageHasTheTypedSizeAndTwoLabelsOfTheProductAndCompany) {
    writeConfiguration(kConfiguracao);
    TFFiltroImpressaoEtiqueta& w = openWindow();
    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& preview) {
        const PreparedReport& pages = static_cast<ReportPreview&>(preview).pages();
        // The settings give a single page.
        ASSERT_EQ(pages.PageCount(), 1);
        const PreparedPage& page = pages.page(1);
        // Paper and orientation are stored only: the page is as wide and long as typed.
        EXPECT_NEAR(page.size().width(), mmToDots(100), 0.01);
        EXPECT_NEAR(page.size().height(), mmToDots(40), 0.01);
        // Labels 0 and 1 each carry the description, company name, CNPJ at 7 points and telephone
        // in Arial.
        for (int label = 0; label < 2; ++label) {
            SCOPED_TRACE(label);
            EXPECT_EQ(textOn(page, labels::kDescricao, label).text, labels::kDescricao);
            EXPECT_EQ(textOn(page, labels::kRazaoSocial, label).text, labels::kRazaoSocial);
            EXPECT_EQ(textOn(page, "CNPJ: " + labels::kCnpj, label).font.pointSizeF(), 7.0);
            EXPECT_EQ(textOn(page, "Fone: " + labels::kTelefone, label).font.family(), "Arial");
        }
        // Both barcodes read back as the product's code.
        EXPECT_EQ(labels::barcodesReadOn(page), QStringList(2, labels::kCodigoBarras));
    });
    w.btnVisualizar->click();
    script.verify();
}

TEST_F(FiltroImpressaoEtiqueta, EachTextGoesAtItsOffsetFromItsLabelsPlace) {
    struct Case {
        const char* left1;
        const char* left2;
        const char* top1;
        const char* top2;
        int barcodeLeft1;  // where each barcode prints, from the band's corner
        int barcodeLeft2;
    };
    // The first left for each label is entry 10 and the second is entry 11; the tops are entries
    // 13 and 14. Empty lefts put the barcodes at 1 and 200. With only the second left empty, it
    // keeps 200 while the first follows its value.
    const Case cases[] = {
        {"10", "190", "6", "8", 10, 190},
        {"", "", "0", "30", 1, 200},  // empty lefts: the design's places
        {"120", "", "15", "2", 120, 200},
    };
    // Description, company, CNPJ, telephone: left from the barcode, per label; down from its top.
    const int left1[] = {23, 23, 27, 23};
    // Texts sit at slightly different offsets in the two labels: the description is 23 dots right
    // of the first barcode and 24 right of the second.
    const int left2[] = {24, 22, 29, 24};
    const int down[] = {49, 59, 69, 79};
    const QString texts[] = {labels::kDescricao, labels::kRazaoSocial, "CNPJ: " + labels::kCnpj,
                             "Fone: " + labels::kTelefone};
    // The band's corner is at the 3 mm left and 2 mm top margins of kConfiguracao.
    const double bandLeft = mmToDots(3);
    const double bandTop = mmToDots(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left1) + "/" + c.left2 + "/" + c.top1 + "/" + c.top2);
        QStringList settings = kConfiguracao;
        // Only the four position entries change; every other setting is kConfiguracao's.
        settings[10] = c.left1;
        settings[11] = c.left2;
        settings[13] = c.top1;
        settings[14] = c.top2;
        writeConfiguration(settings);
        delete FFiltroImpressaoEtiqueta.data();
        TFFiltroImpressaoEtiqueta& w = openWindow();
        // Printing to a file lets Prosseguir run without a printer, and leaves FEtiquetas4 holding
        // the sheet it printed.
        ReportPrinting::setOutputFile(QDir::temp().filePath("vertexa-i41-etiquetas.pdf"));
        w.btnProsseguir->click();
        ReportPrinting::setOutputFile(QString());
        ASSERT_TRUE(FEtiquetas4);
        const PreparedPage& page = FEtiquetas4->QuickRep1->prepared().page(1);
        const auto barcodes = page.itemsOfKind(PageItem::Kind::Barcode);
        ASSERT_EQ(barcodes.size(), 2u);
        const int barcodeLeft[] = {c.barcodeLeft1, c.barcodeLeft2};
        // The tops are used as numbers directly; "0" puts the first barcode on the band's top
        // edge.
        const int top[] = {QString(c.top1).toInt(), QString(c.top2).toInt()};
        for (int label = 0; label < 2; ++label) {
            EXPECT_NEAR(barcodes[label].rect.left(), bandLeft + barcodeLeft[label], 0.01);
            EXPECT_NEAR(barcodes[label].rect.top(), bandTop + top[label], 0.01);
            const int* offsets = label == 0 ? left1 : left2;
            for (int t = 0; t < 4; ++t) {
                SCOPED_TRACE(texts[t].toStdString());
                const PageItem& item = textOn(page, texts[t], label);
                // In the first case, label 0's description is expected 3 mm plus 10 plus 23 dots
                // across and 2 mm plus 6 plus 49 dots down.
                EXPECT_NEAR(item.rect.left(), bandLeft + barcodeLeft[label] + offsets[t], 0.01);
                EXPECT_NEAR(item.rect.top(), bandTop + top[label] + down[t], 0.01);
            }
        }
    }
}

TEST_F(FiltroImpressaoEtiqueta, VisivelClearedHidesTheSecondLabelWhole) {
    QStringList settings = kConfiguracao;
    // Entry 12 set to false hides the second label's barcode and texts alike.
    settings[12] = "false";
    writeConfiguration(settings);
    TFFiltroImpressaoEtiqueta& w = openWindow();
    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& preview) {
        const PreparedPage& page = static_cast<ReportPreview&>(preview).pages().page(1);
        EXPECT_EQ(page.itemsOfKind(PageItem::Kind::Barcode).size(), 1u);
        int descriptions = 0;
        // Counting descriptions shows that the second label's texts are gone, not only its
        // barcode.
        for (const PageItem& text : page.texts()) descriptions += text.text == labels::kDescricao;
        EXPECT_EQ(descriptions, 1);
    });
    w.btnVisualizar->click();
    script.verify();
}

TEST_F(FiltroImpressaoEtiqueta, ImprimirPrintsOneCopyAndThePreviewTakesTheCopiesTyped) {
    writeConfiguration(kConfiguracao);
    TFFiltroImpressaoEtiqueta& w = openWindow();
    // Three copies are typed, but Prosseguir prints one job of one copy.
    w.txtNumeroCopias->setText("3");
    ReportPrinting::setOutputFile(QDir::temp().filePath("vertexa-i41-copias.pdf"));
    const int jobs = ReportPrinting::printedJobCount();
    w.btnProsseguir->click();
    EXPECT_EQ(ReportPrinting::printedJobCount(), jobs + 1);
    EXPECT_EQ(FEtiquetas4->QuickRep1->Copies(), 1);

    SeamScript script;
    script.expectModal("ReportPreview", [](QDialog& preview) {
        // The copies typed apply to the report only when the preview opens.
        EXPECT_EQ(FEtiquetas4->QuickRep1->Copies(), 3);
        (void)preview;
    });
    w.btnVisualizar->click();
    script.verify();
    ReportPrinting::setOutputFile(QString());
}

TEST_F(FiltroImpressaoEtiqueta, TheFontAppliesOnlyOnceTheDialogWasOpenedConfirmedOrNot) {
    writeConfiguration(kConfiguracao);
    TFFiltroImpressaoEtiqueta& w = openWindow();
    SeamScript script;
    script.expectModal("ReportPreview");
    w.btnVisualizar->click();
    // Before the dialog has been opened, the report does not take the file's font.
    EXPECT_NE(FEtiquetas4->QuickRep1->Font().family(), "Liberation Serif");

    // The dialog answers with no font, as when it is cancelled, and then the preview opens.
    script.expectFont(std::nullopt).expectModal("ReportPreview");
    w.btnFonte->click();
    // Opening the dialog marks the font as chosen even though no font came back.
    EXPECT_TRUE(w.fonteEscolhida());
    w.btnVisualizar->click();
    script.verify();
    // The file's font, the dialog cancelled; the labels' texts keep Arial 7.
    EXPECT_EQ(FEtiquetas4->QuickRep1->Font().family(), "Liberation Serif");
    EXPECT_EQ(FEtiquetas4->QuickRep1->Font().pointSize(), 9);
    EXPECT_EQ(FEtiquetas4->QRBarcode1->barcode().TextFont.family(), "Liberation Serif");
    EXPECT_EQ(FEtiquetas4->QRLabelProduto1->Font().family(), "Arial");
}

TEST_F(FiltroImpressaoEtiqueta, ASizeMarginOrTopThatIsNoWholeNumberPrintsNothing) {
    TFFiltroImpressaoEtiqueta& w = openWindow();
    ReportPrinting::setOutputFile(QDir::temp().filePath("vertexa-i41-nada.pdf"));
    const int jobs = ReportPrinting::printedJobCount();
    SeamScript script;
    // Nothing typed: the width is the first to fail.
    script.expectError("'' não é um valor inteiro válido");
    w.btnProsseguir->click();
    script.verify();

    writeConfiguration(kConfiguracao);
    delete FFiltroImpressaoEtiqueta.data();
    TFFiltroImpressaoEtiqueta& again = openWindow();
    // Height, bottom margin and second top each refuse a decimal in turn, and each is restored
    // afterwards, so every check sees only one bad box.
    for (Edit* box : {again.txtAltura, again.txtAbaixo, again.txtTopo2}) {
        const QString kept = box->Text();
        box->setText("4,5");
        script.expectError("'4,5' não é um valor inteiro válido");
        again.btnProsseguir->click();
        script.verify();
        box->setText(kept);
    }
    // None of the refused attempts printed.
    EXPECT_EQ(ReportPrinting::printedJobCount(), jobs);
    ReportPrinting::setOutputFile(QString());
}

// The sheet prints on a page exactly as large as the sizes typed, wider than
// tall when they say so, from "Imprimir" and from the preview alike: the printed
// file read back agrees with the typed size and the page previewed to the half
// point the print system counts in, so that neither label is cut off.
TEST_F(FiltroImpressaoEtiqueta, TheSheetPrintsOnThePageSizeTyped) {
    if (!pdfToolsPresent())
        GTEST_SKIP() << "poppler-utils not installed";
    // Two pages wider than tall and one taller than wide, each checked on both print routes.
    const struct {
        const char* largura;
        const char* altura;
    } cases[] = {{"100", "40"}, {"150", "60"}, {"210", "297"}};
    QTemporaryDir pasta;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.largura) + " x " + c.altura);
        QStringList settings = kConfiguracao;
        settings[1] = c.largura;
        settings[2] = c.altura;
        writeConfiguration(settings);
        delete FFiltroImpressaoEtiqueta.data();
        TFFiltroImpressaoEtiqueta& w = openWindow();
        // The typed sizes in millimetres.
        const QSizeF typed(QString(c.largura).toDouble(), QString(c.altura).toDouble());
        const QString imprimir = pasta.filePath("imprimir.pdf");
        {
            // The route lives only for the Prosseguir click; the preview gets its own route to a
            // second file.
            PrintRoute route(imprimir);
            w.btnProsseguir->click();
        }
        const QString previa = pasta.filePath("previa.pdf");
        QSizeF previewed;
        SeamScript script;
        script.expectModal("ReportPreview", [&](QDialog& preview) {
            auto& shown = static_cast<ReportPreview&>(preview);
            // The previewed page's size in dots, compared below with the typed size after
            // conversion to millimetres.
            previewed = shown.pages().page(1).size();
            PrintRoute route(previa);
            shown.printReport();
        });
        w.btnVisualizar->click();
        script.verify();

        EXPECT_NEAR(ReportUnits::dotsToMm(previewed.width()), typed.width(), kHalfPointMm);
        EXPECT_NEAR(ReportUnits::dotsToMm(previewed.height()), typed.height(), kHalfPointMm);
        // The printed sheet, to look at.
        QDir().mkpath(QStringLiteral("/work/notes/png/i52"));
        // Renders the file printed by Prosseguir to a PNG at 200 dpi, named after the typed size,
        // for looking at; nothing checks it.
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("200"),
                 QStringLiteral("-singlefile"), imprimir,
                 QStringLiteral("/work/notes/png/i52/Etiquetas4-%1x%2").arg(c.largura, c.altura)});
        // Both files' first pages must have the typed size, to within kHalfPointMm.
        for (const QString& file : {imprimir, previa}) {
            SCOPED_TRACE(file.toStdString());
            const QSizeF printed = pdfPageSizeMm(file, 1);
            EXPECT_NEAR(printed.width(), typed.width(), kHalfPointMm);
            EXPECT_NEAR(printed.height(), typed.height(), kHalfPointMm);
        }
    }
}
