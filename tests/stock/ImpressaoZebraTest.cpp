// The thermal label: its own search order over the shared product list, the
// chosen product in the display boxes, and the filled template handed to
// `lp` (recorded through the process seam, never printed): product texts
// that could end a field or start a printer command stay inside their
// quotes, a barcode of letters and a missing queue send nothing, a start that
// fails is reported once. The two windows without behaviour open.
#include "stock/UImpressaoZebraTLP2844.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>

#include "platform/data/ClientDataset.h"
#include "platform/sys/Processes.h"
#include "platform/sys/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "stock/ThermalLabel.h"
#include "stock/UEtiquetaZebra.h"
#include "stock/UTrocaMercadorias.h"
#include "tests/stock/LabelFixture.h"
#include "tests/support/SeamScript.h"

namespace {

const QString kFila = QStringLiteral("Zebra_TLP2844");

class ImpressaoZebra : public labels::LabelFixture {
  protected:
    ImpressaoZebra() {
        setQueue(kFila);
        DM->TBPRODUTOS->Close();
        DM->TBPRODUTOS->Open();
    }
    void setQueue(const QString& fila) {
        module_.install().writeText(
            "Vertexa.ini", QString::fromUtf8(module_.install().readFile("Vertexa.ini")) +
                               QStringLiteral("\n[labels]\nthermal_printer_queue=%1\n").arg(fila));
        InstallationSettings::forgetCurrentForTests();
    }
    void descricao(const QString& texto) {
        Query update(banco());
        update.setSQL("update TPRODUTO set DESCRICAO = :d where CODIGO = 1");
        update.ParamByName("d").setAsString(texto);
        update.ExecSQL();
        DM->TBPRODUTOS->Refresh();
    }
    // The lines of the file the recorded `lp` start names.
    static QStringList sentLines(const ProcessRecorder& recorder) {
        const QStringList& args = recorder.started.back().arguments;
        QFile file(args.back());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromLatin1(file.readAll());
        text.chop(2);
        file.remove();
        return text.split(QStringLiteral("\r\n"));
    }
};

TEST_F(ImpressaoZebra, HostileDescriptionsStayInsideTheirField) {
    TFImpressaoZebraTLP2844& w = open(FImpressaoZebraTLP2844);
    const struct {
        const char* descricao;
        const char* impresso;
    } cases[] = {
        {"CAMISA POLO PIQUET MASCULINA GG AZUL-MARINHO",
         "CAMISA POLO PIQUET MASCULINA GG AZUL-MARINHO"},
        {"TUBO 3/4\" PVC \"SOLDÁVEL\"", "TUBO 3/4\\\" PVC \\\"SOLDÁVEL\\\""},
        {"BARRA \\ FINAL\\", "BARRA \\\\ FINAL\\\\"},
        {"KIT\"\nP9999\nN", "KIT\\\"P9999N"},  // a line break cannot start a command
        {"ETIQUETA\r\n\tX", "ETIQUETAX"},
        {"PEÇA [DESCRICAO] [CODIGOBARRAS]", "PEÇA [DESCRICAO] [CODIGOBARRAS]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descricao);
        descricao(QString::fromUtf8(c.descricao));
        ProcessRecorder recorder;
        w.btnImprimir->click();
        ASSERT_EQ(recorder.started.size(), 1u);
        const QStringList& args = recorder.started[0].arguments;
        EXPECT_TRUE(recorder.started[0].program.endsWith("/lp"));
        ASSERT_EQ(args.size(), 5);
        EXPECT_EQ(args.mid(0, 4), QStringList({"-d", kFila, "-o", "raw"}));
        EXPECT_EQ(QFile(args.back()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                  QFile::Permissions());  // the file is the desktop user's alone
        const QStringList lines = sentLines(recorder);
        ASSERT_EQ(lines.size(), 23);
        QStringList expected = thermalLabelTemplate();
        for (QString& line : expected) {
            line.replace("[PRECO_VENDA]", "1234,5");
            line.replace("[CODIGOBARRAS]", labels::kCodigoBarras);
            line.replace("[DESCRICAO]", QString::fromUtf8(c.impresso));
        }
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(ImpressaoZebra, NothingIsSentWithoutAQueueOrForABarcodeOfLetters) {
    TFImpressaoZebraTLP2844& w = open(FImpressaoZebraTLP2844);
    ProcessRecorder recorder;
    SeamScript script;
    executar("update TPRODUTO set CODIGOBARRAS = 'PSX-M8-40'");
    DM->TBPRODUTOS->Refresh();
    script.expectError(
        "O código de barras deste produto deve conter apenas números para esta etiqueta!");
    w.btnImprimir->click();
    script.verify();

    executar(QStringLiteral("update TPRODUTO set CODIGOBARRAS = '%1'").arg(labels::kCodigoBarras));
    DM->TBPRODUTOS->Refresh();
    setQueue(QString());
    script.expectError("Nenhuma impressora de etiquetas está configurada.");
    w.btnImprimir->click();
    script.verify();
    EXPECT_TRUE(recorder.started.empty());

    setQueue(kFila);
    recorder.succeeds = false;  // lp missing: said once
    script.expectErrorContaining("não pôde ser iniciado");
    w.btnImprimir->click();
    script.verify();
}

TEST_F(ImpressaoZebra, TheSearchHasItsOwnOrderAndTheClickedProductFillsTheBoxes) {
    executar(
        "insert into TPRODUTO (CODIGO, DESCRICAO, REFERENCIA, CODIGOBARRAS, PRECO_VENDA) "
        "values (27, 'ARRUELA 5/16', 'PSX-ARR', '100', 0.5)");
    DM->TBPRODUTOS->Refresh();
    TFImpressaoZebraTLP2844& w = open(FImpressaoZebraTLP2844);
    const struct {
        const char* typed;
        int shown;
    } cases[] = {
        {"arruela", 1},  // description
        {"100", 1},      // "CAIXA COM 100": the description before the barcode
        {"psx", 2},      // both references
        {"27", 1},       // the code
        {"99", 2},       // a number found nowhere: every product
        {"zzz", 0},      // no number and no match: empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w.txtBusca->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(DM->TBPRODUTOS->RecordCount(), c.shown);
    }
    w.txtBusca->setText("27");
    w.DBGrid1->setFocus();
    w.DBGrid1CellClick();
    EXPECT_EQ(w.txtDescricao->text(), "ARRUELA 5/16");
    EXPECT_EQ(w.txtPreco->text(), "0,5");
    EXPECT_EQ(w.txtCodigoBarras->text(), "100");
    w.close();
    EXPECT_FALSE(DM->TBPRODUTOS->Filtered());
}

TEST_F(ImpressaoZebra, TheWindowsWithoutBehaviourOpen) {
    TFEtiquetaZebra& zebra = open(FEtiquetaZebra);
    EXPECT_EQ(zebra.windowTitle(), "Impressão de Código de Barras na Impressora Zebra");
    TFTrocaMercadorias& troca = open(FTrocaMercadorias);
    EXPECT_EQ(troca.windowTitle(), "Troca de Mercadorias");
    EXPECT_EQ(troca.txtDataInicial->text(), "01/01/2000");
}

}  // namespace
