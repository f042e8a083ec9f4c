// The stock movement windows, opened from the main window, with a value the
// quantity box refuses (letters) half-typed in a new entry or a changed one:
// Cancelar, Esc and the window's close box each throw the typing away without
// an error box and cancel, leaving the movements and the stock exactly as
// they were (no placeholder row of the entry left behind).
#include <QPushButton>
#include <functional>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/DBEdit.h"
#include "tests/app/MenuTestFixture.h"
#include "tests/support/DatabaseRows.h"
#include "tests/support/SeamScript.h"
#include "tests/support/Typing.h"

using namespace menutest;

namespace {

struct MovementCase {
    const char* source;  // the main window's item or button
    const char* window;
    const char* tipo;   // TIPO of the window's rows
    QString movements;  // the movement table
    QString stock;      // the stock table and its column
    QString stockColumn;
    bool hasEsc;  // the window answers Esc (the raw-material windows have no hidden menu)
};

const MovementCase kCases[] = {
    {"EntradaProdutos1", "TFEntrada", "ENTRADA", "TMOVIMENTACAO", "TPRODUTO", "ESTOQUEATUAL", true},
    {"SaidaProdutos1", "TFSaida", "SAIDA", "TMOVIMENTACAO", "TPRODUTO", "ESTOQUEATUAL", true},
    {"btnEntradaMateriaPrima", "TFEntradaMateriaPrima", "ENTRADA", "TMOV_MATERIA", "TMATERIA_PRIMA",
     "ESTOQUE_ATUAL", false},
    {"btnSaidaMateriaPrima", "TFSaidaMateriaPrima", "SAÍDA", "TMOV_MATERIA", "TMATERIA_PRIMA",
     "ESTOQUE_ATUAL", false},
};

// The data module's rows the window edits.
ClientDataset& shownRow(const MovementCase& c) {
    return c.movements == QLatin1String("TMOVIMENTACAO") ? *DM->TBMOVIMENTACAO : *DM->TBMOV_MATERIA;
}

class MovementCancel : public MenuFixture {
  protected:
    MovementCancel() {
        signIn({QStringLiteral("CHEFE"), QStringLiteral("ADMINISTRADOR")});
        for (const char* sql : {
                 "insert into TPRODUTO (CODIGO, DESCRICAO, ESTOQUEATUAL) values (1, 'CADEIRA "
                 "GIRATÓRIA PRESIDENTE', 40)",
                 "insert into TMOVIMENTACAO (CODIGO, TIPO, PRODUTO, QUANTIDADE, DATA) values (1, "
                 "'ENTRADA', 1, 50, '2026-02-10')",
                 "insert into TMOVIMENTACAO (CODIGO, TIPO, PRODUTO, QUANTIDADE, DATA) values (2, "
                 "'SAIDA', 1, 10, '2026-02-11')",
                 "insert into TMATERIA_PRIMA (CODIGO, NOME, ESTOQUE_ATUAL) values (1, 'CHAPA DE "
                 "AÇO CARBONO 2MM', 70)",
                 "insert into TMOV_MATERIA (CODIGO, TIPO, MATERIA, QUANTIDADE, DATA) values (1, "
                 "'ENTRADA', 1, 100, '2026-02-10')",
                 "insert into TMOV_MATERIA (CODIGO, TIPO, MATERIA, QUANTIDADE, DATA) values (2, "
                 "'SAÍDA', 1, 30, '2026-02-11')",
             })
            executar(QString::fromUtf8(sql));
        // Loaded as the loading window loads them, before the main window opens a window.
        for (ClientDataset* rows :
             {DM->TBMOVIMENTACAO, DM->TBMOV_MATERIA, DM->TBPRODUTOS, DM->TBMATERIAPRIMA})
            openIfClosed(*rows);
        showMenu();
    }

    std::string rowsOf(const MovementCase& c) {
        return testdb::lines(
            testdb::rows(banco(),
                         QStringLiteral("select * from %1 order by CODIGO").arg(c.movements)) +
            testdb::rows(banco(), QStringLiteral("select CODIGO, %1 from %2 order by CODIGO")
                                      .arg(c.stockColumn, c.stock)));
    }

    BusinessWindowsRegistered windows_;
};

TEST_F(MovementCancel, LettersInQuantidadeNeverKeepTheEntryOpen) {
    const struct {
        const char* way;
        bool needsEsc;
        std::function<void(Form&)> leave;
    } ways[] = {
        {"Cancelar", false,
         [](Form& w) {
             QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnCancelar")),
                               Qt::LeftButton);
         }},
        {"Esc", true, [](Form& w) { QTest::keyClick(w.focusWidget(), Qt::Key_Escape); }},
        {"close box", false, [](Form& w) { w.close(); }},
    };
    for (const MovementCase& c : kCases) {
        const std::string before = rowsOf(c);
        for (const char* start : {"btnNovo", "btnAlterar"}) {
            for (const auto& way : ways) {
                if (way.needsEsc && !c.hasEsc)
                    continue;
                SCOPED_TRACE(std::string(c.window) + " " + start + " / " + way.way);
                SeamScript script;  // an error box fails the test
                script.expectModal(QString::fromLatin1(c.window), [&](QDialog& dialog) {
                    auto& w = static_cast<Form&>(dialog);
                    ASSERT_EQ(shownRow(c).FieldByName(QStringLiteral("TIPO")).AsString(),
                              QString::fromUtf8(c.tipo));
                    auto* salvar = w.findChild<QPushButton*>(QStringLiteral("btnSalvar"));
                    w.findChild<QPushButton*>(QString::fromLatin1(start))->click();
                    ASSERT_TRUE(salvar->isEnabled());
                    DBEdit* quantidade = shownBoxBoundTo(w, QStringLiteral("QUANTIDADE"));
                    ASSERT_TRUE(quantidade);
                    quantidade->setFocus(Qt::MouseFocusReason);
                    quantidade->selectAll();
                    teclar(quantidade, QStringLiteral("DEZ"));
                    way.leave(w);
                    EXPECT_FALSE(salvar->isEnabled()) << "the entry is still open";
                    EXPECT_EQ(rowsOf(c), before);
                });
                menu().dispatch(QString::fromLatin1(c.source));
                script.verify();
                EXPECT_EQ(rowsOf(c), before);
            }
        }
    }
}

}  // namespace
