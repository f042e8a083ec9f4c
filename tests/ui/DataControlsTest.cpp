// Data-aware controls reading and writing their fields through a real dataset,
// and the list grid over it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/ClientTablesFixture.h"

namespace {

// Opens the test window over the fixture's client and bank tables before each test, with the
// client cursor on the first row, ANA.
class DataControls : public ClientTablesFixture {
  protected:
    void SetUp() override {
        ClientTablesFixture::SetUp();
        window = &openWindow();
    }

    Field& field(const char* name) { return clients.FieldByName(QString::fromLatin1(name)); }
    // Post ends the edit in the dataset and ApplyUpdates writes it to the database, which stored()
    // then reads back.
    void save() {
        clients.Post();
        clients.ApplyUpdates(0);
    }
    // Reads the first column of the first row; unlike stored(), it expects the statement to return
    // a row.
    bool storedIsNull(const QString& sql) {
        Query q(db.connection());
        q.setSQL(sql);
        q.Open();
        return q.Fields(0).IsNull();
    }
    TFTeste* window = nullptr;
};

TEST_F(DataControls, EditShowsTheFieldTypingEditsAndLeavingWrites) {
    DBEdit* nome = window->DBEdit1;
    EXPECT_EQ(nome->Text(), "ANA");
    EXPECT_EQ(nome->maxLength(), 50);  // from the field's size
    clients.Next();
    EXPECT_EQ(nome->Text(), "BRUNO");  // follows the cursor

    nome->setFocus();
    nome->selectAll();
    type("b");
    EXPECT_EQ(clients.State(), DatasetState::Edit);  // typing puts the dataset in edit state
    type("eto");
    // Tab moves focus out of the box, which is when the typed text is written to the field.
    press(*window, Qt::Key_Tab);
    EXPECT_EQ(field("NOME").AsString(), "BETO");
    save();
    // The edit was made on the second row, BRUNO, hence CODIGO 2.
    EXPECT_EQ(stored("select NOME from TCLIENTE where CODIGO = 2"), "BETO");
}

TEST_F(DataControls, EditShowsDisplayTextUntilFocusedThenTheEditText) {
    DBEdit* renda = window->DBEdit5;
    // Unfocused, the box shows the formatted display text; focused, it shows the plain value to
    // edit.
    EXPECT_EQ(renda->Text(), field("RENDA").DisplayText());
    renda->setFocus();
    EXPECT_EQ(renda->Text(), field("RENDA").AsString());
    renda->selectAll();
    // Typed with a decimal comma; Return writes the value and the box goes back to display text.
    type("2500,5");
    press(*window, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(field("RENDA").AsFloat(), 2500.5);
    EXPECT_EQ(renda->Text(), field("RENDA").DisplayText());
}

// Typed as the system shows amounts, with thousands separators.
TEST_F(DataControls, NumberBoxesTakeThousandsSeparators) {
    DBEdit* renda = window->DBEdit5;
    // Dots group thousands and the comma marks decimals, so "1.234.567,8" is 1234567.8.
    const std::pair<const char*, double> typed[] = {{"3.500,00", 3500}, {"1.234.567,8", 1234567.8}};
    for (const auto& [text, expected] : typed) {
        renda->setFocus();
        renda->selectAll();
        type(QString::fromUtf8(text));
        press(*window, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(field("RENDA").AsFloat(), expected) << text;
    }
}

// A number is typed as digits, a sign, thousands separators where the system
// prints them and one decimal comma: anything else, or a value beyond what a
// stored number keeps, is refused naming the box by its caption, and the
// field keeps its value.
TEST_F(DataControls, NumberBoxesRefuseWhatIsNoNumberNamingTheBox) {
    DBEdit* renda = window->DBEdit5;
    const std::pair<const char*, const char*> refused[] = {
        {"2e3", "não é um número válido em RENDA MENSAL"},
        {"1e308", "não é um número válido em RENDA MENSAL"},
        {"1,2,3", "não é um número válido em RENDA MENSAL"},
        {"12.34", "não é um número válido em RENDA MENSAL"},
        {"0x10", "não é um número válido em RENDA MENSAL"},
        {"12345678901234567890", "O valor em RENDA MENSAL é grande demais"},
        {"10.000.000.000.000", "O valor em RENDA MENSAL é grande demais"},
    };
    for (const auto& [text, message] : refused) {
        SCOPED_TRACE(text);
        renda->setFocus();
        renda->selectAll();
        type(QString::fromUtf8(text));
        // The error is scripted before the key that raises it, and verify checks that it was
        // shown; the field keeps its earlier 1500 each time.
        script.expectErrorContaining(QString::fromUtf8(message));
        press(*window, Qt::Key_Return);
        script.verify();
        EXPECT_DOUBLE_EQ(field("RENDA").AsFloat(), 1500);
    }
    renda->setFocus();
    renda->selectAll();
    type("-9.999.999.999.999,99");
    press(*window, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(field("RENDA").AsFloat(), -9999999999999.99);
}

// A value longer than its box shows its beginning, not its end.
TEST_F(DataControls, ALongValueShowsItsBeginning) {
    // Narrowed so the long name cannot fit in its box.
    window->resize(300, window->height());
    field("NOME").setAsString(QStringLiteral("IRMÃOS ARAÚJO COMÉRCIO DE MÓVEIS E ESTOFADOS LTDA"));
    clients.Post();
    // A cursor at position 0 keeps the start visible, both after posting and after leaving the row
    // and coming back.
    EXPECT_EQ(window->DBEdit1->cursorPosition(), 0);
    clients.Next();
    clients.Prior();
    EXPECT_EQ(window->DBEdit1->cursorPosition(), 0);
}

TEST_F(DataControls, ReadOnlyFieldOrWindowKeepsTheBoxReadOnly) {
    // A read-only box ignores typing, and the dataset stays in Browse.
    window->DBEdit1->setReadOnly(true);
    window->DBEdit1->setFocus();
    type("X");
    EXPECT_EQ(window->DBEdit1->Text(), "ANA");
    EXPECT_EQ(clients.State(), DatasetState::Browse);

    // A read-only field reaches the combo as its vx_readOnly property, checked here after moving
    // to another row.
    field("UF").setReadOnly(true);
    clients.Next();
    EXPECT_TRUE(window->DBComboBox1->property("vx_readOnly").toBool());
}

TEST_F(DataControls, MemoWritesWhenLeft) {
    // Typing in the memo starts the edit, but its text reaches the field only when focus moves
    // away.
    window->DBMemo1->setFocus();
    type("linha um");
    EXPECT_EQ(clients.State(), DatasetState::Edit);
    window->DBEdit1->setFocus();
    EXPECT_EQ(field("OBSERVACAO").AsString(), "linha um");
    save();
    EXPECT_EQ(stored("select OBSERVACAO from TCLIENTE where CODIGO = 1"), "linha um");
}

TEST_F(DataControls, ComboBoxListOnlyWritesTheChosenItemAndShowsNoneForOtherValues) {
    DBComboBox* uf = window->DBComboBox1;
    EXPECT_EQ(uf->Text(), "SP");
    uf->setFocus();
    press(*window, Qt::Key_Up);  // the list moves: "RJ"
    // A list-only combo writes as soon as the choice changes, without leaving the box.
    EXPECT_EQ(field("UF").AsString(), "RJ");
    EXPECT_EQ(clients.State(), DatasetState::Edit);
    save();
    clients.Last();  // CARLA has no state
    // A value that is not among the items selects no item.
    EXPECT_EQ(uf->currentIndex(), -1);
}

TEST_F(DataControls, TypedComboBoxWritesItsUpperCaseTextWhenLeft) {
    auto* combo = new DBComboBox(window);
    // Upper case applies to what is typed, so "cx" becomes "CX" though it is not an item, and the
    // text is written on leaving.
    combo->setCharCase(CharCase::Upper);
    combo->setItems({"UN", "KG"});
    combo->setDataSource(&clientSource);
    combo->setDataField("TIPO_PESSOA");
    combo->show();
    combo->setFocus();
    combo->lineEdit()->selectAll();
    type("cx");
    EXPECT_EQ(combo->Text(), "CX");
    window->DBEdit1->setFocus();
    EXPECT_EQ(field("TIPO_PESSOA").AsString(), "CX");
}

TEST_F(DataControls, LookupComboShowsTheListFieldAndChoosingMovesTheListCursor) {
    DBLookupComboBox* banco = window->DBLookupComboBox1;
    EXPECT_EQ(banco->count(), 3);
    EXPECT_EQ(banco->Text(), "CAIXA");  // BANCO = 2
    // List index 2 is the bank with code 3; choosing it writes BANCO and moves the bank dataset's
    // cursor to that row.
    banco->choose(2);
    EXPECT_EQ(field("BANCO").AsInteger(), 3);
    EXPECT_EQ(banks.FieldByName("NOME").AsString(), "ITAU");  // the list dataset follows
    EXPECT_EQ(banco->KeyValue().toLongLong(), 3);
    save();
    EXPECT_EQ(stored("select BANCO from TCLIENTE where CODIGO = 1"), "3");

    clients.Next();  // BANCO = 9: no such bank
    EXPECT_EQ(banco->currentIndex(), -1);
    // The list read again still shows no bank, whether or not it was ever
    // dropped down: the box never takes its first row for the key.
    for (const bool droppedDown : {false, true}) {
        SCOPED_TRACE(droppedDown ? "dropped down" : "never dropped down");
        if (droppedDown) {
            banco->showPopup();
            banco->hidePopup();
        }
        // Refreshing the bank list must not select its first row for a key that matches no bank.
        banks.Refresh();
        EXPECT_EQ(banco->currentIndex(), -1);
        EXPECT_EQ(banco->Text(), "");
        // The key may read as null or keep 9, but no bank is shown.
        EXPECT_TRUE(banco->KeyValue().isNull() || banco->KeyValue().toLongLong() == 9);
    }
}

TEST_F(DataControls, CheckBoxLeavesNullUntilToggledThenWritesSimNao) {
    DBCheckBox* ativo = window->DBCheckBox1;
    EXPECT_TRUE(ativo->isChecked());  // "SIM"
    clients.Next();                   // NULL
    EXPECT_FALSE(ativo->isChecked());
    window->DBEdit1->setFocus();
    window->btnSalvar->setEnabled(false);
    clients.Edit();
    window->DBEdit1->setFocus();
    // Passing focus through the check box without a click must not write anything.
    press(*window, Qt::Key_Tab);
    clients.Post();
    EXPECT_TRUE(field("ATIVO").IsNull());  // shown unchecked, still NULL

    // Each click toggles the box and writes "SIM" or "NAO".
    ativo->click();
    EXPECT_EQ(field("ATIVO").AsString(), "SIM");
    ativo->click();
    EXPECT_EQ(field("ATIVO").AsString(), "NAO");
    save();
    EXPECT_EQ(stored("select ATIVO from TCLIENTE where CODIGO = 2"), "NAO");
    // The third row was never touched, so it stays NULL in the database.
    EXPECT_TRUE(storedIsNull("select ATIVO from TCLIENTE where CODIGO = 3"));
}

TEST_F(DataControls, RadioGroupStoresTheItemTextAndAnUnknownValueSelectsNone) {
    DBRadioGroup* tipo = window->DBRadioGroup1;
    EXPECT_EQ(tipo->ItemIndex(), 0);  // "FÍSICA"
    clients.Next();                   // "OUTRA"
    // A stored text that is not an item, like NULL, selects no button.
    EXPECT_EQ(tipo->ItemIndex(), -1);
    clients.Next();  // NULL
    EXPECT_EQ(tipo->ItemIndex(), -1);
    // The chosen item's text is stored, not its index.
    tipo->choose(1);
    EXPECT_EQ(field("TIPO_PESSOA").AsString(), "JURÍDICA");
    save();
    EXPECT_EQ(stored("select TIPO_PESSOA from TCLIENTE where CODIGO = 3"), "JURÍDICA");
}

TEST_F(DataControls, ImageShowsTheBlobAndLoadsOnlyPictures) {
    EXPECT_TRUE(window->DBImage1->picture().isNull());
    QImage red(8, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString pictureFile = install.filePath("foto.bmp");
    ASSERT_TRUE(red.save(pictureFile));
    install.writeText("nada.bmp", "not a picture");

    // A file that is not a picture throws and leaves the field NULL.
    EXPECT_THROW(window->DBImage1->loadFromFile(install.filePath("nada.bmp")), std::runtime_error);
    EXPECT_TRUE(field("FOTO").IsNull());
    window->DBImage1->loadFromFile(pictureFile);
    EXPECT_EQ(window->DBImage1->picture().size(), QSize(8, 6));
    save();
    clients.Next();
    // The second row has no picture, and coming back to the first shows the saved one.
    EXPECT_TRUE(window->DBImage1->picture().isNull());
    clients.First();
    EXPECT_EQ(window->DBImage1->picture().pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(DataControls, TextLabelShowsTheDisplayText) {
    // Shows the field's display text and follows the cursor to the last row.
    EXPECT_EQ(window->DBText1->text(), "1");
    clients.Last();
    EXPECT_EQ(window->DBText1->text(), "3");
}

TEST_F(DataControls, NavigatorMovesAndEnablesByPosition) {
    DBNavigator* nav = window->DBNavigator1;
    // On the first row First is disabled and Next enabled; on the last row it is the reverse.
    EXPECT_FALSE(nav->button(DBNavigator::First)->isEnabled());
    EXPECT_TRUE(nav->button(DBNavigator::Next)->isEnabled());
    nav->click(DBNavigator::Last);
    EXPECT_EQ(clients.RecNo(), 3);
    EXPECT_FALSE(nav->button(DBNavigator::Next)->isEnabled());
    EXPECT_TRUE(nav->button(DBNavigator::Prior)->isEnabled());
    nav->click(DBNavigator::Prior);
    EXPECT_EQ(field("NOME").AsString(), "BRUNO");
    // A disabled navigator ignores clicks, so the cursor stays on row 2.
    nav->setEnabled(false);
    nav->click(DBNavigator::First);
    EXPECT_EQ(clients.RecNo(), 2);
}

TEST_F(DataControls, GridShowsColumnsAndSharesTheCursor) {
    DBGrid* grid = window->DBGrid1;
    // The declared columns are used; column 2 is a lookup showing the bank name, empty for a code
    // with no bank.
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->columnTitle(0), "CÓDIGO");
    EXPECT_EQ(grid->cellText(0, 1), "ANA");
    EXPECT_EQ(grid->cellText(0, 2), "CAIXA");  // lookup column
    EXPECT_EQ(grid->cellText(0, 3), field("RENDA").DisplayText());
    EXPECT_EQ(grid->cellText(1, 2), "");  // no bank 9

    // Clicking a row moves the shared cursor; the dataset's moves show in the grid.
    const QRect third = grid->visualRect(grid->model()->index(2, 1));
    // Clicking the third row moves the shared dataset cursor, and the edit box follows it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(field("NOME").AsString(), "CARLA");
    EXPECT_EQ(window->DBEdit1->Text(), "CARLA");
    clients.First();
    EXPECT_EQ(grid->currentIndex().row(), 0);

    int picks = 0;
    QObject::connect(grid, &DBGrid::DblClick, [&] { ++picks; });
    // A double click emits DblClick once and leaves the cursor on the clicked row.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(clients.RecNo(), 3);

    // The grid follows edits of the current row.
    clients.First();
    field("NOME").setAsString("ANABELA");
    EXPECT_EQ(grid->cellText(0, 1), "ANABELA");
}

TEST_F(DataControls, GridWithoutDeclaredColumnsShowsEveryField) {
    // With no declared columns, the grid shows every field of the bank table in order.
    DBGrid grid;
    grid.setDataSource(&bankSource);
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.columnTitle(1), "NOME");
    EXPECT_EQ(grid.cellText(2, 1), "ITAU");
}

// A grid asked for its fewest rows shows them whole in a window at its least
// size, at a small and a large font, under its titles and a scroll bar.
TEST_F(DataControls, AGridAskedForItsFewestRowsShowsThemAtAnyFont) {
    for (const int points : {8, 16}) {
        SCOPED_TRACE(points);
        QWidget holder;
        QFont font = holder.font();
        font.setPointSize(points);
        holder.setFont(font);
        auto* layout = new QVBoxLayout(&holder);
        auto* grid = new DBGrid(&holder);
        grid->setDataSource(&clientSource);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->setFewestRowsShown(5);
        layout->addWidget(grid);
        holder.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
        // Shrunk to its least size, so only the grid's own minimum keeps rows in view.
        holder.resize(holder.minimumSizeHint());
        QCoreApplication::processEvents();
        // Viewport height divided by row height counts the whole rows shown, which must be at
        // least the five asked for.
        EXPECT_GE(grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize(), 5);
    }
}

TEST_F(DataControls, GridOverAHundredThousandRowsHoldsNoWidgetPerRow) {
    // TDIGITO gets ten rows, 0 to 9, from one SELECT each on the one-row RDB$DATABASE. Crossing
    // five copies gives 100000 digit combinations, and N, the number plus one, runs from 1 to
    // 100000.
    db.execute(
        {"CREATE TABLE TDIGITO (D INTEGER)",
         "INSERT INTO TDIGITO SELECT 0 FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE "
         "UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE "
         "UNION ALL SELECT 4 FROM RDB$DATABASE UNION ALL SELECT 5 FROM RDB$DATABASE "
         "UNION ALL SELECT 6 FROM RDB$DATABASE UNION ALL SELECT 7 FROM RDB$DATABASE "
         "UNION ALL SELECT 8 FROM RDB$DATABASE UNION ALL SELECT 9 FROM RDB$DATABASE",
         "CREATE TABLE TMUITOS (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30))",
         "INSERT INTO TMUITOS SELECT N, 'LINHA ' || N FROM (SELECT A.D * 10000 + B.D * 1000 + "
         "C.D * 100 + E.D * 10 + F.D + 1 AS N FROM TDIGITO A, TDIGITO B, TDIGITO C, TDIGITO E, "
         "TDIGITO F)"});
    ClientDataset many;
    many.setConnection(&db.connection());
    many.setTableName("TMUITOS");
    many.setFieldDefs(bankFields());
    many.Open();
    DataSource source(&many);
    DBGrid grid;
    grid.resize(400, 300);
    grid.setDataSource(&source);
    grid.show();
    EXPECT_EQ(grid.model()->rowCount(), 100000);
    // The last row, all digits 9, is 99999 + 1, so it reads "LINHA 100000".
    EXPECT_EQ(grid.cellText(99999, 1), "LINHA 100000");
    // Fewer than 30 child widgets for 100000 rows shows that cells are painted, not built as
    // widgets.
    EXPECT_LT(grid.findChildren<QWidget*>().size(), 30);
    many.Last();
    // Moving the dataset to its last row moves the grid's current row there too.
    EXPECT_EQ(grid.currentIndex().row(), 99999);
}

}  // namespace
