// The paths every registration window shares, checked on each window of the
// pattern as the main window opens it: Novo on a list the search (or an
// opener's filter) narrowed to one row, Cancelar and closing with a value
// half-typed or invalid, and Salvar refusing what a box does not take. Each
// path leaves the other rows as they were and nothing pending in the shared
// dataset, and the opener is handed a code that exists.
#include <QPushButton>
#include <QTabBar>
#include <functional>

#include "forms/RegistrationWindow.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "registrations/UBanco.h"
#include "registrations/UCentroCusto.h"
#include "registrations/UCliente.h"
#include "registrations/UConta.h"
#include "registrations/UContaBancaria.h"
#include "registrations/UEmpresa.h"
#include "registrations/UFornecedor.h"
#include "registrations/UGrupo.h"
#include "registrations/UProdutos.h"
#include "registrations/USetor.h"
#include "registrations/USubGrupo.h"
#include "registrations/UTransportadora.h"
#include "registrations/UVendedor.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/support/SeamScript.h"

namespace {

// One registration window on the pattern and the boxes its paths are typed into.
struct WindowCase {
    const char* window;
    std::function<RegistrationWindow&()> open;
    QString table;
    QString nameColumn;  // a text column: the two rows are told apart by it
    QString badColumn;   // its box refuses `badText` (empty: a plain text is typed)
    QString badText;
    // What a new row needs besides its name before Salvar takes it.
    std::function<void(ClientDataset&)> completeNew = {};
};

// A key for the window, as the person presses it.
void press(RegistrationWindow& window, int key) {
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, Qt::Key(key));
}

// The key of a hidden shortcut, or the button itself in a window without
// the hidden menu (sectors).
void act(RegistrationWindow& window, int key, QPushButton* button) {
    if (window.hiddenMenuItems().isEmpty())
        button->click();
    else
        press(window, key);
}

class RegistrationPaths : public RegistrationFixture {
  protected:
    // Support may create the company row; every window's delete right is there too.
    RegistrationPaths() { signIn("SUPORTE", "SUPORTE", "SIM"); }

    std::vector<WindowCase> windows() {
        const QString phone = QStringLiteral("1198");  // a phone left half-typed
        return {
            {"TFCliente", [this]() -> RegistrationWindow& { return open(FCliente); }, "TCLIENTE",
             "NOME", "TELEFONE1", phone},
            {"TFFornecedor", [this]() -> RegistrationWindow& { return open(FFornecedor); },
             "TFORNECEDOR", "DESCRICAO", "TELEFONE1", phone},
            {"TFGrupo", [this]() -> RegistrationWindow& { return open(FGrupo); }, "TGRUPO",
             "DESCRICAO", "", ""},
            {"TFSubGrupo", [this]() -> RegistrationWindow& { return open(FSubGrupo); }, "TSUBGRUPO",
             "DESCRICAO", "GRUPO", "ABC"},
            {"TFProdutos", [this]() -> RegistrationWindow& { return open(FProdutos); }, "TPRODUTO",
             "DESCRICAO", "ESTOQUEATUAL", "ABC"},
            {"TFCentroCusto", [this]() -> RegistrationWindow& { return open(FCentroCusto); },
             "CENTRO_CUSTO", "DESCRICAO", "", ""},
            {"TFEmpresa", [this]() -> RegistrationWindow& { return open(FEmpresa); }, "TEMPRESA",
             "RAZAO_SOCIAL", "TELEFONE1", phone},
            {"TFVendedor", [this]() -> RegistrationWindow& { return open(FVendedor); }, "TVENDEDOR",
             "NOME", "DATANASC", "31022001"},
            {"TFTransportadora", [this]() -> RegistrationWindow& { return open(FTransportadora); },
             "TTRANSPORTADORA", "NOME", "TELEFONE1", phone},
            {"TFBanco", [this]() -> RegistrationWindow& { return open(FBanco); }, "TBANCO", "NOME",
             "", ""},
            {"TFContaBancaria", [this]() -> RegistrationWindow& { return open(FContaBancaria); },
             "TCONTA_BANCARIA", "AGENCIA", "SALDO", "ABC"},
            {"TFConta", [this]() -> RegistrationWindow& { return open(FConta); }, "TCONTAS", "NOME",
             "", "",
             [](ClientDataset& row) { row.FieldByName("NATUREZA").setAsString("RECEITA"); }},
            {"TFSetor", [this]() -> RegistrationWindow& { return open(FSetor); }, "TSETOR",
             "DESCRICAO", "", ""},
        };
    }

    // Two rows told apart by their name; returns the code of the second.
    qint64 addRows(const WindowCase& c) {
        const qint64 first = inteiro("select coalesce(max(CODIGO), 0) from " + c.table) + 1;
        for (const auto& [code, name] : {std::pair{first, QStringLiteral("ALFA DISTRIBUIDORA")},
                                         std::pair{first + 1, QStringLiteral("BETA COMÉRCIO")}}) {
            Query insert(banco());
            insert.setSQL(QStringLiteral("insert into %1 (CODIGO, %2) values (:c, :n)")
                              .arg(c.table, c.nameColumn));
            insert.ParamByName("c").setAsInteger(code);
            insert.ParamByName("n").setAsString(name);
            insert.ExecSQL();
        }
        return first + 1;
    }
    // Every row of the table, as text lines.
    QStringList rows(const QString& table) {
        QStringList lines;
        Query query(banco());
        query.setSQL("select * from " + table + " order by CODIGO");
        query.Open();
        for (; !query.Eof(); query.Next()) {
            QStringList values;
            for (int i = 0; i < query.FieldCount(); ++i) values << query.Fields(i).AsString();
            lines << values.join('|');
        }
        return lines;
    }
    static DBEdit* box(RegistrationWindow& w, const QString& column) {
        for (DBEdit* edit : w.findChildren<DBEdit*>())
            if (edit->dataField() == column && edit->isEnabled())
                return edit;
        ADD_FAILURE() << "no enabled box for " << column.toStdString();
        return nullptr;
    }
    static void typeInto(DBEdit* edit, const QString& text) {
        if (!edit)
            return;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        typeText(edit, text);
    }
    // The list narrowed to the second row: through the search box where the
    // window has one, otherwise as an opener's filter would.
    static void narrowToSecondRow(RegistrationWindow& w, const WindowCase& c) {
        w.btnConsultar->click();
        ASSERT_EQ(w.PageControl1->currentIndex(), 1);
        if (w.txtBusca) {
            w.txtBusca->setText(QStringLiteral("BETA"));
        } else {
            const QString column = c.nameColumn;
            w.dataset().setFilterPredicate([column](const ClientDataset& rows) {
                return const_cast<ClientDataset&>(rows).FieldByName(column).AsString().startsWith(
                    QStringLiteral("BETA"));
            });
            w.dataset().setFiltered(true);
        }
        ASSERT_EQ(w.dataset().RecordCount(), 1);
        ASSERT_TRUE(w.dataset().FieldByName(c.nameColumn).AsString().startsWith("BETA"));
    }
    // Editing shows the record page, its tab, and the focus in one of its boxes.
    static void expectRecordPageEditing(RegistrationWindow& w) {
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        EXPECT_TRUE(w.PageControl1->isTabVisible(0));
        EXPECT_FALSE(w.PageControl1->isTabVisible(1));
        EXPECT_TRUE(w.btnSalvar->isEnabled());
        QWidget* focused = w.focusWidget();
        EXPECT_TRUE(focused && w.TabSheet1->isAncestorOf(focused) && focused->isEnabled() &&
                    focused->isVisible());
    }
    static void expectNothingPending(RegistrationWindow& w) {
        EXPECT_EQ(w.dataset().State(), DatasetState::Browse);
        EXPECT_EQ(w.dataset().ChangeCount(), 0);
    }
    // The code an opener reads after the window closed exists in the table.
    void expectPickedCodeExists(RegistrationWindow& w, const WindowCase& c) {
        const RegistrationConfig& config = w.config();
        if (!config.storeCodeOnClose || !config.pickedCode)
            return;
        EXPECT_EQ(inteiro(QStringLiteral("select count(*) from %1 where CODIGO = %2")
                              .arg(c.table)
                              .arg(*config.pickedCode)),
                  1);
    }
};

TEST_F(RegistrationPaths, NovoOnANarrowedListEditsOnlyItsOwnPlaceholder) {
    for (const WindowCase& c : windows()) {
        SCOPED_TRACE(c.window);
        addRows(c);
        const QStringList before = rows(c.table);

        // F1 then Esc: the table as it was.
        RegistrationWindow& w = c.open();
        narrowToSecondRow(w, c);
        act(w, Qt::Key_F1, w.btnNovo);
        expectRecordPageEditing(w);
        EXPECT_EQ(w.currentCode(), w.placeholderCode());
        EXPECT_EQ(rows(c.table).size(), before.size() + 1);
        typeInto(box(w, c.nameColumn), QStringLiteral("GAMA INDÚSTRIA"));
        act(w, Qt::Key_Escape, w.btnCancelar);
        EXPECT_EQ(rows(c.table), before);
        expectNothingPending(w);

        // F1 then F5: the new row stored, every other as it was.
        narrowToSecondRow(w, c);
        act(w, Qt::Key_F1, w.btnNovo);
        const qint64 novo = w.placeholderCode();
        typeInto(box(w, c.nameColumn), QStringLiteral("GAMA INDÚSTRIA"));
        if (c.completeNew)
            c.completeNew(w.dataset());
        act(w, Qt::Key_F5, w.btnSalvar);
        expectNothingPending(w);
        QStringList after = rows(c.table);
        EXPECT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(texto(QStringLiteral("select %1 from %2 where CODIGO = %3")
                            .arg(c.nameColumn, c.table)
                            .arg(novo)),
                  "GAMA INDÚSTRIA");
        after.removeIf([&](const QString& line) { return !before.contains(line); });
        EXPECT_EQ(after, before);

        // F2 on the narrowed list changes the row listed, and Esc keeps it.
        const QStringList saved = rows(c.table);
        narrowToSecondRow(w, c);
        act(w, Qt::Key_F2, w.btnAlterar);
        expectRecordPageEditing(w);
        EXPECT_TRUE(w.dataset().FieldByName(c.nameColumn).AsString().startsWith("BETA"));
        typeInto(box(w, c.nameColumn), QStringLiteral("X"));
        act(w, Qt::Key_Escape, w.btnCancelar);
        EXPECT_EQ(rows(c.table), saved);
        expectNothingPending(w);
        w.close();
    }
}

// Closing (close box), Esc or a click on Cancelar with a half-typed or invalid
// value, while a new row or a changed one is edited: the table exactly as
// before, nothing pending, no error shown, and the opener gets a code that exists.
TEST_F(RegistrationPaths, CancellingWithAnInvalidValueLeavesTheTableAsItWas) {
    const struct {
        const char* way;
        std::function<void(RegistrationWindow&)> leave;
    } ways[] = {
        {"close box", [](RegistrationWindow& w) { w.close(); }},
        {"Esc",
         [](RegistrationWindow& w) {
             act(w, Qt::Key_Escape, w.btnCancelar);
             w.close();
         }},
        {"Cancelar",
         [](RegistrationWindow& w) {
             QTest::mouseClick(w.btnCancelar, Qt::LeftButton);
             w.close();
         }},
    };
    SeamScript script;  // any error box fails the test
    for (const WindowCase& c : windows()) {
        addRows(c);
        const QStringList before = rows(c.table);
        for (const bool novo : {true, false}) {
            for (const auto& way : ways) {
                SCOPED_TRACE(std::string(c.window) + (novo ? " Novo / " : " Alterar / ") + way.way);
                RegistrationWindow& w = c.open();
                (novo ? w.btnNovo : w.btnAlterar)->click();
                const QString column = c.badColumn.isEmpty() ? c.nameColumn : c.badColumn;
                typeInto(box(w, column), c.badText.isEmpty() ? QStringLiteral("X") : c.badText);
                way.leave(w);
                script.verify();
                EXPECT_FALSE(w.isVisible());
                EXPECT_EQ(rows(c.table), before);
                expectNothingPending(w);
                expectPickedCodeExists(w, c);
            }
        }
    }
}

// Salvar refuses what a box does not take (an incomplete mask, a date that
// does not exist, letters in a number): the window stays in editing, nothing
// is stored, and Esc then leaves the table as it was.
TEST_F(RegistrationPaths, SalvarRefusesWhatABoxDoesNotTake) {
    for (const WindowCase& c : windows()) {
        if (c.badColumn.isEmpty())
            continue;
        SCOPED_TRACE(c.window);
        addRows(c);
        const QStringList before = rows(c.table);
        RegistrationWindow& w = c.open();
        act(w, Qt::Key_F1, w.btnNovo);
        typeInto(box(w, c.badColumn), c.badText);
        SeamScript script;
        script.expectErrorContaining("");
        act(w, Qt::Key_F5, w.btnSalvar);
        script.verify();
        EXPECT_TRUE(w.btnSalvar->isEnabled());
        EXPECT_EQ(rows(c.table).size(), before.size() + 1);  // only the placeholder
        act(w, Qt::Key_Escape, w.btnCancelar);
        EXPECT_EQ(rows(c.table), before);
        expectNothingPending(w);
        w.close();
    }
}

// Novo on a table whose generator is behind its codes (rows an import or a
// script wrote with codes of their own): the placeholder takes the first
// code past them, and Salvar stores it there.
TEST_F(RegistrationPaths, NovoWithTheGeneratorBehindTakesTheCodePastTheStoredOnes) {
    for (const WindowCase& c : windows()) {
        SCOPED_TRACE(c.window);
        const qint64 highest = addRows(c);
        testdb::putGeneratorsBehind(banco());
        RegistrationWindow& w = c.open();
        act(w, Qt::Key_F1, w.btnNovo);
        EXPECT_EQ(w.placeholderCode(), highest + 1);
        typeInto(box(w, c.nameColumn), QStringLiteral("GAMA INDÚSTRIA"));
        if (c.completeNew)
            c.completeNew(w.dataset());
        act(w, Qt::Key_F5, w.btnSalvar);
        expectNothingPending(w);
        EXPECT_EQ(texto(QStringLiteral("select %1 from %2 where CODIGO = %3")
                            .arg(c.nameColumn, c.table)
                            .arg(highest + 1)),
                  "GAMA INDÚSTRIA");
        w.close();
    }
}

// The product window hides its data page's tab on the search page: editing
// from there shows it, and the first maximise widens the list at once.
TEST_F(RegistrationPaths, ProductsMaximisedFromTheFirstTimeWidenTheList) {
    TFProdutos& w = open(FProdutos);
    w.btnConsultar->click();
    const int normalWidth = w.DBGrid1->columnWidth(1);
    w.showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.DBGrid1->columnWidth(1) != normalWidth; }));
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(w.DBGrid1->columnWidth(1), 640);
    EXPECT_EQ(w.txtBusca->maximumWidth(), 910);
    w.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.DBGrid1->columnWidth(1) == normalWidth; }));
    EXPECT_EQ(w.DBGrid1->columnWidth(1), normalWidth);
    EXPECT_EQ(w.txtBusca->maximumWidth(), 705);
}

}  // namespace
