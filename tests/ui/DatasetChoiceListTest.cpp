// The dataset choice list: its list is the dataset's column in the dataset's
// order and follows the dataset's changes, the typed text stays, and a text
// finds its row exactly or ignoring case.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/ui/DatasetChoiceList.h"
#include "tests/ui/ClientTablesFixture.h"

namespace {

class ChoiceList : public ClientTablesFixture {
  protected:
    QStringList items() const {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i) texts << box.itemText(i);
        return texts;
    }
    QString currentName() { return clients.FieldByName("NOME").AsString(); }

    DatasetChoiceList box{&owner};
};

TEST_F(ChoiceList, ListsTheColumnInTheDatasetsOrderAndFollowsItsRows) {
    box.setCharCase(CharCase::Upper);
    box.setList(&clientSource, "NOME");
    EXPECT_EQ(items(), QStringList({"ANA", "BRUNO", "CARLA"}));
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(box.currentIndex(), -1);

    box.setEditText("BRU");
    clients.setIndexFieldNames("CODIGO");
    db.connection().ExecuteDirect("insert into TCLIENTE (CODIGO, NOME) values (0, 'ZECA')");
    clients.Refresh();
    EXPECT_EQ(items(), QStringList({"ZECA", "ANA", "BRUNO", "CARLA"}));
    EXPECT_EQ(box.Text(), "BRU");  // a new list leaves the typed text

    clients.setFilter("NOME = 'ANA'");
    clients.setFiltered(true);
    EXPECT_EQ(items(), QStringList({"ANA"}));
    clients.setFiltered(false);
    clients.Close();
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.Text(), "BRU");
}

TEST_F(ChoiceList, ATextFindsItsRowExactlyOrIgnoringCase) {
    box.setList(&clientSource, "NOME");
    clients.First();
    const struct {
        const char* text;
        Qt::CaseSensitivity sensitivity;
        bool found;
        const char* current;
    } cases[] = {
        {"BRUNO", Qt::CaseSensitive, true, "BRUNO"},
        {"carla", Qt::CaseSensitive, false, "BRUNO"},
        {"carla", Qt::CaseInsensitive, true, "CARLA"},
        {"AN", Qt::CaseInsensitive, false, "CARLA"},  // a part is no row
        {"", Qt::CaseInsensitive, false, "CARLA"},
        {"Ana", Qt::CaseInsensitive, true, "ANA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(box.locate(QString::fromLatin1(c.text), c.sensitivity), c.found);
        EXPECT_EQ(currentName(), c.current);
    }
}

// A long list is read through the model, never copied: choosing a row shows
// its text, and the list's rows are the dataset's.
TEST_F(ChoiceList, ALongListIsTheDatasetItself) {
    db.execute(
        {"insert into TCLIENTE (CODIGO, NOME)"
         " select 9 + row_number() over (), 'CLIENTE ' || (9 + row_number() over ())"
         " from RDB$FIELDS a cross join RDB$FIELDS b rows 20000"});
    clients.Refresh();
    box.setList(&clientSource, "NOME");
    EXPECT_EQ(box.count(), clients.RecordCount());
    EXPECT_EQ(box.itemText(box.count() - 1), "CLIENTE 20009");
    box.setCurrentIndex(1);
    EXPECT_EQ(box.Text(), "BRUNO");
    EXPECT_LE(box.sizeHint().width(), 600);
}

}  // namespace
