// The window conventions on a small data-entry window driven by keys: screen
// colour, hidden shortcuts, keyboard moves, focus colours, the focus sink,
// the masked boxes that may be left blank, closing and the default error box.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <memory>

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ScrollingPanel.h"
#include "platform/ui/Seams.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/ClientTablesFixture.h"

namespace {

class FormConventions : public ClientTablesFixture {
  protected:
    TFTeste& open() { return openWindow(); }

    QColor base(QWidget* box) { return box->palette().color(QPalette::Base); }
    QWidget* focused() { return QApplication::focusWidget(); }
};

TEST_F(FormConventions, ScreenColourFromEachFileFormPaintsBackgroundAndGridFixedCellsOnly) {
    const QColor skyBlue(166, 202, 240);
    for (const char* line : {"clSkyBlue", "15780518", "$F0CAA6", "clSkyBlue\r\nclRed"}) {
        install.writeText("CorDeFundo.txt", QString::fromUtf8(line));
        TFTeste& window = open();
        const QColor buttonBefore = window.btnNovo->palette().color(QPalette::Button);
        EXPECT_EQ(window.palette().color(QPalette::Window), skyBlue) << line;
        EXPECT_EQ(window.DBGrid1->fixedColor(), skyBlue);
        for (int column = 0; column < window.DBGrid1->columnCount(); ++column)
            EXPECT_EQ(window.DBGrid1->titleColor(column), skyBlue);
        EXPECT_EQ(window.Panel1->color(), clBtnFace);  // panels, buttons and boxes keep theirs
        EXPECT_EQ(window.btnNovo->palette().color(QPalette::Button), buttonBefore);
        EXPECT_NE(base(window.txtBusca), skyBlue);
        window.close();
    }
}

TEST_F(FormConventions, MissingFileOrEmptyLineKeepsTheDesignedColours) {
    const QColor designed =
        TFTeste(&owner, &clientSource, &bankSource).palette().color(QPalette::Window);
    for (const char* content : std::initializer_list<const char*>{nullptr, "", "\r\nclRed"}) {
        if (content)
            install.writeText("CorDeFundo.txt", QString::fromUtf8(content));
        TFTeste& window = open();
        EXPECT_EQ(window.palette().color(QPalette::Window), designed);
        EXPECT_FALSE(window.DBGrid1->fixedColor().isValid());
        window.close();
    }
}

// A colour line that is no colour is told once; every window opens whole with
// its own colours. A new fault is told again.
TEST_F(FormConventions, ColourLineThatIsNoColourIsReportedOnceAndWindowsKeepTheirColours) {
    const QColor designed =
        TFTeste(&owner, &clientSource, &bankSource).palette().color(QPalette::Window);
    install.writeText("CorDeFundo.txt", "azul");
    script.expectErrorContaining("azul");
    for (int opening = 0; opening < 3; ++opening) {
        TFTeste& window = open();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.palette().color(QPalette::Window), designed);
        EXPECT_NO_THROW(window.aplicar_cor());
        window.close();
    }
    script.verify();
    install.writeText("CorDeFundo.txt", "roxo");
    script.expectErrorContaining("roxo");
    open().close();
    script.verify();
}

TEST_F(FormConventions, ColourGoesToTheInstanceInTheFormVariable) {
    TFTeste& first = createForm(FTeste, &owner, &clientSource, &bankSource);
    showActive(first);
    TFTeste& second =
        createForm(FTeste, &owner, &clientSource, &bankSource);  // a picker from a picker
    install.writeText("CorDeFundo.txt", "clRed");
    const QColor firstBefore = first.palette().color(QPalette::Window);
    first.aplicar_cor();
    EXPECT_EQ(second.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(first.palette().color(QPalette::Window), firstBefore);
    EXPECT_EQ(FTeste.data(), &second);
}

TEST_F(FormConventions, HiddenShortcutsClickOnlyEnabledButtons) {
    TFTeste& window = open();
    EXPECT_EQ(window.hiddenMenuItems(), QStringList({"Novo1", "Alterar1", "Salvar1", "Cancelar1",
                                                     "Excluir1", "Consultar1", "Sair1"}));
    window.txtBusca->setFocus();
    press(window, Qt::Key_F1);
    press(window, Qt::Key_F8);
    EXPECT_EQ(window.novo, 1);
    EXPECT_EQ(window.consultar, 1);

    window.btnNovo->setEnabled(false);
    window.btnExcluir->setEnabled(false);
    window.btnCancelar->setEnabled(false);
    press(window, Qt::Key_F1);
    press(window, Qt::Key_Delete, Qt::ShiftModifier);
    press(window, Qt::Key_Escape);
    EXPECT_EQ(window.novo, 1);
    EXPECT_EQ(window.excluir, 0);
    EXPECT_EQ(window.cancelar, 0);
    EXPECT_TRUE(window.isVisible());  // Esc never closes the window by itself

    // Shift+Del reaches the menu before the box, which would cut its text.
    window.btnExcluir->setEnabled(true);
    window.txtBusca->setText("ABC");
    window.txtBusca->selectAll();
    press(window, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(window.excluir, 1);
    EXPECT_EQ(window.txtBusca->Text(), "ABC");

    press(window, Qt::Key_F4);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FormConventions, EnterAndDownMoveToTheNextControlUpToThePrevious) {
    TFTeste& window = open();
    window.DBEdit1->setFocus();
    press(window, Qt::Key_Return);
    EXPECT_EQ(focused(), window.DBEdit2);
    press(window, Qt::Key_Down);
    EXPECT_EQ(focused(), window.DBEdit3);
    press(window, Qt::Key_Up);
    EXPECT_EQ(focused(), window.DBEdit2);

    // Drop-down boxes: Enter moves on; Down stays with the list.
    window.DBComboBox1->setFocus();
    press(window, Qt::Key_Down);
    EXPECT_EQ(focused(), window.DBComboBox1);
    press(window, Qt::Key_Enter);
    EXPECT_EQ(focused(), window.DBLookupComboBox1);
}

TEST_F(FormConventions, FocusedBoxIsPaintedInfoBkThenWhite) {
    TFTeste& window = open();
    window.DBEdit1->setFocus();
    EXPECT_EQ(base(window.DBEdit1), clInfoBk);
    press(window, Qt::Key_Return);
    EXPECT_EQ(base(window.DBEdit1), clWhite);
    EXPECT_EQ(base(window.DBEdit2), clInfoBk);
    window.DBComboBox1->setFocus();
    EXPECT_EQ(base(window.DBComboBox1), clInfoBk);
    EXPECT_EQ(base(window.DBEdit2), clWhite);
}

TEST_F(FormConventions, FocusSinkCommitsTheHalfTypedValueBeforeSalvar) {
    TFTeste& window = open();
    window.btnAlterar->click();
    window.DBEdit1->setFocus();
    window.DBEdit1->selectAll();
    type("josé");
    EXPECT_EQ(window.DBEdit1->Text(), "JOSÉ");  // typed upper case
    EXPECT_EQ(clients.FieldByName("NOME").AsString(), "ANA");
    EXPECT_EQ(window.nomeExits, 0);

    press(window, Qt::Key_F5);
    EXPECT_EQ(window.salvar, 1);
    EXPECT_EQ(window.nomeExits, 1);  // its exit handler ran once
    EXPECT_EQ(stored("select NOME from TCLIENTE where CODIGO = 1"), "JOSÉ");
    EXPECT_EQ(focused(), window.focusSink());
}

// Cancelar drops what is typed without validating it, however it is asked
// for: Esc, a click on the button (which leaves the focus in the box) or the
// close box. Nothing is written, no exit handler runs, no error is shown.
TEST_F(FormConventions, CancelarDropsWhatIsTypedWithoutValidatingIt) {
    const struct {
        const char* typing;
        DBEdit* TFTeste::*box;
        const char* text;
    } typings[] = {
        {"half-typed phone", &TFTeste::DBEdit2, "01198"},
        {"date that does not exist", &TFTeste::DBEdit4, "31022001"},
        {"letters in a number box", &TFTeste::DBEdit5, "abc"},
        {"a name", &TFTeste::DBEdit1, "X"},
    };
    const struct {
        const char* way;
        std::function<void(TFTeste&)> cancel;
    } ways[] = {
        {"Esc", [](TFTeste& w) { press(w, Qt::Key_Escape); }},
        {"click", [](TFTeste& w) { QTest::mouseClick(w.btnCancelar, Qt::LeftButton); }},
        {"close box", [](TFTeste& w) { w.close(); }},
    };
    const QString before =
        stored("select NOME || TELEFONE || RENDA from TCLIENTE where CODIGO = 1");
    for (const auto& typing : typings) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(typing.typing) + " / " + way.way);
            TFTeste& window = open();
            window.btnAlterar->click();
            DBEdit* box = window.*typing.box;
            box->setFocus();
            box->selectAll();
            const int exits = window.nomeExits;
            type(QString::fromUtf8(typing.text));
            way.cancel(window);
            script.verify();  // no error box
            EXPECT_EQ(window.cancelar, 1);
            EXPECT_EQ(window.nomeExits, exits);
            EXPECT_EQ(clients.State(), DatasetState::Browse);
            EXPECT_EQ(clients.ChangeCount(), 0);
            EXPECT_EQ(clients.FieldByName("NOME").AsString(), "ANA");
            EXPECT_FALSE(box->isModified());
            EXPECT_EQ(stored("select NOME || TELEFONE || RENDA from TCLIENTE where CODIGO = 1"),
                      before);
            window.close();
        }
    }
}

// Every way text comes into a masked box passes the mask: Ctrl+V, the
// desktop's selection pasted with the middle button (an insertion that comes
// as no key), the context menu's Paste and a drop. Letters never reach the
// field, and Salvar refuses a value the mask does not take whole.
TEST_F(FormConventions, EveryWayTextComesIntoAMaskedBoxPassesTheMask) {
    const struct {
        const char* way;
        std::function<void(DBEdit&, const QString&)> put;
    } ways[] = {
        {"Ctrl+V",
         [](DBEdit& box, const QString& text) {
             QApplication::clipboard()->setText(text);
             QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
         }},
        {"selection paste",
         [](DBEdit& box, const QString& text) {
             box.insert(text);
         }},  // what the middle button does
        {"context menu",
         [](DBEdit& box, const QString& text) {
             QApplication::clipboard()->setText(text);
             std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
             QAction* paste = nullptr;
             for (QAction* action : menu->actions())
                 if (action->text().remove('&').startsWith("Paste"))
                     paste = action;
             ASSERT_TRUE(paste);
             paste->trigger();
         }},
        {"drop",
         [](DBEdit& box, const QString& text) {
             QMimeData data;
             data.setText(text);
             QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(&box, &enter);
             QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&box, &drop);
         }},
    };
    const struct {
        DBEdit* TFTeste::*box;
        const char* column;
        const char* pasted;
        const char* shown;   // the box's mask text
        const char* stored;  // nullptr: Salvar refuses it
    } pastes[] = {
        {&TFTeste::DBEdit2, "TELEFONE", "tel. (021) 2222-3333 ramal", "(021)2222-3333",
         "(021)2222-3333"},
        {&TFTeste::DBEdit3, "CPF", "CPF: 987.654.321-00", "987.654.321-00", "987.654.321-00"},
        {&TFTeste::DBEdit2, "TELEFONE", "abcdefgh", "(   )    -    ", ""},
        {&TFTeste::DBEdit3, "CPF", "12a3b", "123.   .   -  ", nullptr},
    };
    for (const auto& way : ways) {
        for (const auto& paste : pastes) {
            SCOPED_TRACE(std::string(way.way) + ": " + paste.pasted);
            TFTeste& window = open();
            window.btnAlterar->click();
            DBEdit& box = *(window.*paste.box);
            box.setFocus();
            box.setText(QString());  // blank, as a person empties it first
            box.setCursorPosition(0);
            way.put(box, QString::fromUtf8(paste.pasted));
            EXPECT_EQ(box.Text(), QString::fromUtf8(paste.shown));
            EXPECT_EQ(clients.State(), DatasetState::Edit);
            if (!paste.stored)
                script.expectErrorContaining("incompleto");
            press(window, Qt::Key_F5);
            script.verify();
            if (paste.stored) {
                EXPECT_EQ(window.salvar, 1);
                EXPECT_EQ(stored(QStringLiteral("select coalesce(%1, '') from TCLIENTE "
                                                "where CODIGO = 1")
                                     .arg(paste.column)),
                          QString::fromUtf8(paste.stored));
                db.execute(
                    {"update TCLIENTE set TELEFONE = '(011)3333-4444', CPF = "
                     "'123.456.789-09' where CODIGO = 1"});
                clients.Refresh();
            } else {
                EXPECT_EQ(window.salvar, 0);
                EXPECT_EQ(clients.State(), DatasetState::Edit);
                press(window, Qt::Key_Escape);
            }
            window.close();
        }
    }
}

// A masked box is wider than its mask text. A click at its middle, where a
// blank box shows nothing, or past the text of a filled one, still puts the
// caret where the digits typed next land: the value stored is the one typed.
TEST_F(FormConventions, AClickIntoAMaskedBoxPutsTheCaretWhereTypingLands) {
    const struct {
        const char* name;
        int cliente;  // 3: every masked column blank; 1: phone and CPF filled
        DBEdit* TFTeste::*box;
        bool pastTheText;  // else at the middle of the box
        const char* typed;
        const char* sql;
        const char* stored;
    } cases[] = {
        {"blank phone, middle", 3, &TFTeste::DBEdit2, false, "01122223333",
         "select TELEFONE from TCLIENTE where CODIGO = 3", "(011)2222-3333"},
        {"blank CPF, middle", 3, &TFTeste::DBEdit3, false, "98765432100",
         "select CPF from TCLIENTE where CODIGO = 3", "987.654.321-00"},
        {"blank birth date, middle", 3, &TFTeste::DBEdit4, false, "15031980",
         "select DATANASC from TCLIENTE where CODIGO = 3", "15/03/1980"},
        {"filled phone, past its text", 1, &TFTeste::DBEdit2, true, "02199998888",
         "select TELEFONE from TCLIENTE where CODIGO = 1", "(021)9999-8888"},
        {"filled CPF, past its text", 1, &TFTeste::DBEdit3, true, "11122233344",
         "select CPF from TCLIENTE where CODIGO = 1", "111.222.333-44"},
        {"filled date, past its text", 2, &TFTeste::DBEdit4, true, "28022026",
         "select DATANASC from TCLIENTE where CODIGO = 2", "28/02/2026"},
    };
    db.execute({"update TCLIENTE set DATANASC = '2026-02-10' where CODIGO = 2"});
    clients.Refresh();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(clients.Locate("CODIGO", c.cliente));
        TFTeste& window = open();
        window.btnAlterar->click();
        DBEdit& box = *(window.*c.box);
        box.setFixedWidth(box.fontMetrics().horizontalAdvance(box.text()) * 3);
        window.DBEdit1->setFocus();
        const QPoint at(c.pastTheText ? box.width() - 6 : box.width() / 2, box.height() / 2);
        QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_EQ(focused(), &box);
        type(QString::fromUtf8(c.typed));
        press(window, Qt::Key_F5);
        EXPECT_EQ(window.salvar, 1);
        EXPECT_EQ(stored(QString::fromUtf8(c.sql)), QString::fromUtf8(c.stored));
        window.close();
    }
}

// Tab, newline and the other control characters that come with a paste never
// reach a one-line box, whichever way the text comes in.
TEST_F(FormConventions, ControlCharactersPastedIntoAOneLineBoxAreDropped) {
    const QString pasted = QStringLiteral("JOÃO\tDA\r\nSILVA\a");
    const struct {
        const char* way;
        std::function<void(QLineEdit&)> put;
    } ways[] = {
        {"Ctrl+V",
         [&](QLineEdit& box) {
             QApplication::clipboard()->setText(pasted);
             QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
         }},
        {"selection paste", [&](QLineEdit& box) { box.insert(pasted); }},
        {"drop",
         [&](QLineEdit& box) {
             QMimeData data;
             data.setText(pasted);
             QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(&box, &enter);
             QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&box, &drop);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        TFTeste& window = open();
        window.btnAlterar->click();
        window.DBEdit1->setFocus();
        window.DBEdit1->clear();  // emptied first, as a person does
        way.put(*window.DBEdit1);
        EXPECT_EQ(window.DBEdit1->Text(), QStringLiteral("JOÃODASILVA"));
        press(window, Qt::Key_F5);
        EXPECT_EQ(stored("select NOME from TCLIENTE where CODIGO = 1"),
                  QStringLiteral("JOÃODASILVA"));
        window.txtBusca->setFocus();
        window.txtBusca->clear();
        way.put(*window.txtBusca);
        EXPECT_EQ(window.txtBusca->Text(), QStringLiteral("JOÃODASILVA"));
        window.close();
    }
}

TEST_F(FormConventions, BlankPhoneAndCpfAreLeftWithEnterWithoutMaskError) {
    ASSERT_TRUE(clients.Locate("CODIGO", 2));  // phone and CPF hold the all-zero texts
    TFTeste& window = open();
    window.btnAlterar->click();

    window.DBEdit2->setFocus();
    EXPECT_EQ(window.DBEdit2->Text(), "(   )    -    ");  // blanked for typing
    press(window, Qt::Key_Return);
    EXPECT_EQ(focused(), window.DBEdit3);
    EXPECT_EQ(clients.FieldByName("TELEFONE").AsString(), "(000)0000-0000");
    EXPECT_EQ(window.DBEdit2->Text(), "(   )    -    ");  // shows blank again

    EXPECT_EQ(window.DBEdit3->Text(), "   .   .   -  ");
    press(window, Qt::Key_Down);
    EXPECT_EQ(focused(), window.DBEdit4);
    EXPECT_EQ(clients.FieldByName("CPF").AsString(), "000.000.000-00");
    EXPECT_EQ(window.DBEdit3->Text(), "   .   .   -  ");

    // Up on a blank phone goes back the same way.
    window.DBEdit2->setFocus();
    press(window, Qt::Key_Up);
    EXPECT_EQ(focused(), window.DBEdit1);
    EXPECT_EQ(window.DBEdit2->Text(), "(   )    -    ");
}

TEST_F(FormConventions, TypedPhoneIsStoredWithItsLiteralsAndAnIncompleteOneIsRefused) {
    TFTeste& window = open();
    window.btnAlterar->click();
    window.DBEdit2->setFocus();
    window.DBEdit2->selectAll();
    type("01198887777");
    press(window, Qt::Key_Return);
    EXPECT_EQ(clients.FieldByName("TELEFONE").AsString(), "(011)9888-7777");

    window.DBEdit2->setFocus();
    window.DBEdit2->selectAll();
    type("0119888");
    script.expectErrorContaining("TELEFONE");
    press(window, Qt::Key_Return);
    EXPECT_EQ(focused(), window.DBEdit2);  // the focus stays in the box
    EXPECT_EQ(clients.FieldByName("TELEFONE").AsString(), "(011)9888-7777");
}

TEST_F(FormConventions, BlankBirthDateLeftWithEnterStores31December1899) {
    TFTeste& window = open();
    window.btnAlterar->click();
    window.DBEdit4->setFocus();
    EXPECT_EQ(window.DBEdit4->Text(), "  /  /    ");
    press(window, Qt::Key_Up);  // Up moves back without filling
    EXPECT_EQ(focused(), window.DBEdit3);
    EXPECT_TRUE(clients.FieldByName("DATANASC").IsNull());

    window.DBEdit4->setFocus();
    press(window, Qt::Key_Return);
    EXPECT_EQ(focused(), window.DBComboBox1);
    EXPECT_EQ(clients.FieldByName("DATANASC").AsDate(), QDate(1899, 12, 31));
    EXPECT_EQ(window.DBEdit4->Text(), "31/12/1899");  // not blanked again
    window.btnSalvar->click();
    EXPECT_EQ(stored("select DATANASC from TCLIENTE where CODIGO = 1"), "31/12/1899");
}

TEST_F(FormConventions, TypedDateIsWrittenAndAWrongOneGoesToTheErrorBox) {
    TFTeste& window = open();
    window.btnAlterar->click();
    window.DBEdit4->setFocus();
    type("05032001");
    press(window, Qt::Key_Return);
    EXPECT_EQ(clients.FieldByName("DATANASC").AsDate(), QDate(2001, 3, 5));

    window.DBEdit4->setFocus();
    window.DBEdit4->selectAll();
    type("31022001");
    script.expectErrorContaining("31/02/2001");
    press(window, Qt::Key_Return);
    EXPECT_EQ(focused(), window.DBEdit4);
    EXPECT_EQ(clients.FieldByName("DATANASC").AsDate(), QDate(2001, 3, 5));
}

TEST_F(FormConventions, ClosingClicksCancelarOnlyWhenItIsEnabled) {
    TFTeste& window = open();
    window.btnCancelar->setEnabled(false);
    window.close();
    EXPECT_EQ(window.cancelar, 0);

    TFTeste& again = open();
    again.btnAlterar->click();
    again.DBEdit1->setFocus();
    type("ZZ");
    again.btnSair->click();
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(again.cancelar, 1);
    EXPECT_EQ(clients.State(), DatasetState::Browse);
    EXPECT_EQ(stored("select NOME from TCLIENTE where CODIGO = 1"), "ANA");
}

TEST_F(FormConventions, ErrorEscapingAHandlerIsShownAndTheWindowStays) {
    TFTeste& window = open();
    clients.Close();
    script.expectErrorContaining("");
    window.btnAlterar->click();  // editing a closed dataset fails
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(script.log().size(), 1);
}

TEST_F(FormConventions, RepeatedOpeningsFreeTheClosedInstance) {
    QPointer<TFTeste> first = &open();
    first->close();
    EXPECT_FALSE(first.isNull());  // the opener can still read what it left
    QPointer<TFTeste> second = &open();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(FTeste.data(), second.data());
    // A still open instance is not freed by the next opening.
    TFTeste& third = createForm(FTeste, &owner, &clientSource, &bankSource);
    EXPECT_FALSE(second.isNull());
    EXPECT_EQ(FTeste.data(), &third);
    EXPECT_EQ(owner.findChildren<TFTeste*>().size(), 2);
}

TEST_F(FormConventions, ModalShowGoesThroughTheSeam) {
    install.writeText("CorDeFundo.txt", "clRed");
    TFTeste& window = createForm(FTeste, &owner, &clientSource, &bankSource);
    script.expectModal("TFTeste", [](QDialog& shown) {
        auto& teste = static_cast<TFTeste&>(shown);
        EXPECT_EQ(teste.shows, 1);
        EXPECT_EQ(teste.palette().color(QPalette::Window), QColor(255, 0, 0));
        teste.btnSair->click();
    });
    showModal(window);
    EXPECT_FALSE(window.isVisible());
}

// A window keeps the size it wants up to the screen's free area less the
// desktop's frame, centred there with its frame; one that cannot shrink keeps
// its corner on it. The frame is the allowance until a window manager has
// framed a window, then the one it gave (openbox's: thin borders, a title bar
// and a handle at the bottom).
TEST(WindowPlacement, CentredAndNeverLargerThanTheFreeArea) {
    const QRect notebook(0, 0, 1366, 736);
    for (const QMargins& frame : {kWindowFrameAllowance, QMargins(1, 20, 1, 4)}) {
        SCOPED_TRACE(frame.top());
        const QRect room = notebook.marginsRemoved(frame);
        const struct {
            QSize wanted;
            QSize minimum;
            QSize placed;
        } cases[] = {
            {{600, 300}, {400, 200}, {600, 300}},
            {{900, 900}, {500, 400}, {900, room.height()}},
            {{300, 100}, {400, 200}, {400, 200}},
            {{2000, 1200}, {500, 400}, room.size()},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.wanted.width());
            const QRect placed = placementOnScreen(c.wanted, c.minimum, notebook, frame);
            EXPECT_EQ(placed.size(), c.placed);
            EXPECT_TRUE(notebook.contains(placed.marginsAdded(frame)));
            const QRect framed = placed.marginsAdded(frame);
            EXPECT_LE(qAbs(framed.center().x() - notebook.center().x()), 1);
            EXPECT_LE(qAbs(framed.center().y() - notebook.center().y()), 1);
        }
        const QRect tooBig = placementOnScreen({300, 300}, {1600, 900}, notebook, frame);
        EXPECT_EQ(tooBig.topLeft(), room.topLeft());
    }
}

// The frames window managers gave, forgotten when the test ends.
struct FramesGiven {
    FramesGiven(const QMargins& normal, const QMargins& maximised) {
        noteFrameGiven(normal, false);
        noteFrameGiven(maximised, true);
    }
    ~FramesGiven() {
        noteFrameGiven({}, false);
        noteFrameGiven({}, true);
    }
};

// A window only maximised (no maximise button: the person cannot restore it)
// is given its maximised area before it shows, and stays maximised; any other
// window keeps its own size, the one it is restored to.
TEST(WindowPlacement, OnlyAWindowThatCannotBeRestoredIsGivenItsMaximisedArea) {
    const FramesGiven xfwm4({4, 28, 4, 4}, {0, 24, 0, 0});  // maximised: a title bar alone
    const struct {
        const char* name;
        Qt::WindowState state;
        bool maximiseButton;
        bool filled;
    } cases[] = {
        {"maximised, no maximise button", Qt::WindowMaximized, false, true},
        {"maximised, with a maximise button", Qt::WindowMaximized, true, false},
        {"not maximised", Qt::WindowNoState, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form window(nullptr);
        window.resize(500, 300);
        window.setWindowFlag(Qt::WindowMaximizeButtonHint, c.maximiseButton);
        window.setWindowState(c.state);
        const QRect area = window.screen()->availableGeometry().marginsRemoved({0, 24, 0, 0});
        EXPECT_EQ(maximisedAreaOf(window), area);
        fillAreaIfOnlyMaximised(window);
        EXPECT_EQ(window.geometry() == area, c.filled);
        EXPECT_EQ(window.size() == QSize(500, 300), !c.filled);
        EXPECT_EQ(window.windowState(), c.state);
    }
}

// A maximised window is laid out for the frame of the last maximised window
// (xfwm4 drops the borders and keeps a title bar), a normal one for that of
// the last normal window.
TEST(WindowPlacement, AMaximisedWindowIsLaidOutForTheFrameOfMaximisedWindows) {
    const QRect notebook(0, 0, 1366, 736);
    const FramesGiven xfwm4({4, 28, 4, 4}, {0, 24, 0, 0});
    Form window(nullptr);
    window.resize(500, 300);
    EXPECT_TRUE(notebook.marginsRemoved({4, 28, 4, 4}).contains(window.placementOn(notebook)));
    window.setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(window.placementOn(notebook), QRect(0, 24, 1366, 712));
}

// Maximised, a window keeps the least size its layout needs, and restored it
// has less room (a normal window's frame is larger than a maximised one's).
// One the person can restore is laid out for that room: its panel scrolls
// rather than the window standing taller than the screen once restored. One
// only maximised is laid out for all its room.
TEST(WindowPlacement, AWindowThePersonCanRestoreIsLaidOutForTheRoomItHasRestored) {
    const FramesGiven xfwm4({4, 28, 4, 4}, {0, 24, 0, 0});
    const struct {
        const char* name;
        bool maximiseButton;
        bool scrolls;
    } cases[] = {
        {"with a maximise button", true, true},
        {"only maximised", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form window(nullptr);
        const QRect available = window.screen()->availableGeometry();
        const int restoredRoom = available.height() - 28 - 4;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* panel = new QWidget(&window);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        auto* boxes = new QWidget(panel);
        boxes->setMinimumHeight(restoredRoom + 4);  // within the maximised room, 24 less
        column->addWidget(boxes);
        layout->addWidget(panel);
        letScrollWhereShort(*panel);
        window.setWindowFlag(Qt::WindowMaximizeButtonHint, c.maximiseButton);
        window.setWindowState(Qt::WindowMaximized);
        window.placementOn(available);
        EXPECT_EQ(isScrolling(*panel), c.scrolls);
        EXPECT_EQ(window.minimumSizeHint().height() <= restoredRoom, c.scrolls);
    }
}

// The main window is made maximised, then given the size it is restored to.
// Qt makes a window's platform window when the window is given a state, and a
// size given after that takes the window out of the state for the toolkit
// alone: the window still opens maximised, restored to that size, centred
// with its frame as a window of that size opened normally is (the window
// manager maps it there and restores it there).
TEST(WindowPlacement, AWindowGivenItsStateBeforeItsSizeOpensInThatState) {
    Form window(nullptr);
    window.setWindowFlag(Qt::WindowMaximizeButtonHint);
    window.setWindowState(Qt::WindowMaximized);
    window.resize(1024, 700);
    ASSERT_TRUE(window.windowHandle());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowState(), Qt::WindowMaximized);
    EXPECT_EQ(window.windowHandle()->windowStates(), Qt::WindowMaximized);
    const QRect available = window.screen()->availableGeometry();
    EXPECT_EQ(window.normalGeometry(), placementOnScreen(QSize(1024, 700), QSize(), available));
    EXPECT_TRUE(available.marginsRemoved(kWindowFrameAllowance).contains(window.normalGeometry()));
}

// A window that its show handler fills in is placed again at its final size.
class GrowingWindow : public Form {
  public:
    GrowingWindow() : Form(nullptr) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Pequena"), this));
    }

  protected:
    void FormShow() override {
        auto* grown = new QWidget(this);
        grown->setMinimumSize(520, 380);
        layout()->addWidget(grown);
    }
};

TEST(WindowPlacement, AWindowGrownByItsShowHandlerIsCentredAtItsFinalSize) {
    GrowingWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GE(window.width(), 520);
    const QRect room = window.screen()->availableGeometry().marginsRemoved(kWindowFrameAllowance);
    const QRect inner = window.geometry();  // the window's own area, inside its frame
    EXPECT_LE(qAbs(inner.center().x() - room.center().x()), 2);
    EXPECT_LE(qAbs(inner.center().y() - room.center().y()), 2);
}

}  // namespace

namespace {

// A window whose entry is half done: it refuses every close until told not to.
class RefusingWindow : public Form {
  public:
    RefusingWindow() : Form(nullptr) {
        btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
        QObject::connect(btnCancelar, &QPushButton::clicked, [this] { ++cancelar; });
    }
    QPushButton* btnCancelar;
    bool refuse = true;
    int cancelar = 0;
    int closed = 0;

  protected:
    bool FormCloseQuery() override { return !refuse; }
    void FormClose() override { ++closed; }
};

}  // namespace

TEST(FormCloseQuery, ARefusedCloseKeepsTheWindowWithoutCancelarOrCloseHandler) {
    RefusingWindow window;
    window.show();
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.cancelar, 0);
    EXPECT_EQ(window.closed, 0);
    window.refuse = false;
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.cancelar, 1);
    EXPECT_EQ(window.closed, 1);
}
