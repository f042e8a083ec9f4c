// The raw-material consult: the search cascade (each step in its order, the
// first that leaves a row wins, the typed text only a value), the keys, and
// the code left on closing.
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "production/UConsultaMateriaPrima.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/SeamScript.h"

namespace {

class ConsultaMateriaPrima : public ProductionFixture {
  protected:
    QStringList visiveis(ClientDataset& lista) {
        QStringList codigos;
        for (lista.First(); !lista.Eof(); lista.Next())
            codigos << lista.FieldByName("CODIGO").AsString();
        return codigos;
    }
};

TEST_F(ConsultaMateriaPrima, TheCascadeStopsAtTheFirstStepThatLeavesARow) {
    materia(1, "CHAPA AB", 0, 0, "AB-1", "R1", "7891");
    materia(2, "TUBO", 0, 0, "C-2", "AB", "5550015");
    materia(15, "PERFIL", 0, 0, "C-XV", "R15", "7777");
    const struct {
        const char* typed;
        const char* step;
        QStringList codigos;
    } cases[] = {
        {"AB", "internal code contains, before the equal reference", {"1"}},
        {"R1", "reference equal (R15 is not)", {"1"}},
        {"15", "the code, before the barcode that contains it", {"15"}},
        {"555", "barcode contains (no code 555)", {"2"}},
        {"7", "barcode contains, every row", {"1", "15"}},
        {"TUBO", "name contains", {"2"}},
        {"NADA", "nothing: the whole list", {"1", "2", "15"}},
        {"'", "a quote is a character like any other", {"1", "2", "15"}},
        {"%", "so is a percent sign", {"1", "2", "15"}},
        {"", "an empty text: the whole list", {"1", "2", "15"}},
    };
    TFConsultaMateriaPrima& w = open(FConsultaMateriaPrima);
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(QApplication::focusWidget(), w.txtBusca);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        w.txtBusca->setText("X");
        w.txtBusca->setText(QString::fromLatin1(c.typed));
        QStringList esperados = c.codigos;
        EXPECT_EQ(visiveis(*w.TBMATPRIM), esperados);
    }
}

// Enter goes from the box to the list and closes from the list; the code of
// the list's current row is left, 0 for an empty list.
TEST_F(ConsultaMateriaPrima, KeysAndTheCodeLeftOnClosing) {
    materia(3, "CHAPA");
    materia(4, "TUBO");
    TFConsultaMateriaPrima& w = open(FConsultaMateriaPrima);
    digitar(w.txtBusca, "TUBO");
    EXPECT_EQ(QApplication::focusWidget(), w.DBGrid1);
    QTest::keyClick(w.DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), w.txtBusca);
    w.DBGrid1->setFocus();
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(CodigoMateriaPrimaSelecionada, 4);

    executar("delete from TMATERIA_PRIMA");
    TFConsultaMateriaPrima& vazia = open(FConsultaMateriaPrima);
    vazia.SpeedButton2->click();
    EXPECT_EQ(CodigoMateriaPrimaSelecionada, 0);
}

}  // namespace
