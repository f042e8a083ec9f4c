// Showing the main window: title, date and time, background picture,
// automatic backup, and the rights applied whatever happens before; and the
// overdue marking the loader runs at each start, before the main window.
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <thread>

#include "core/Backup.h"
#include "core/InstallData.h"
#include "core/TitulosAtrasados.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Transaction.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ScreenColor.h"
#include "tests/app/MenuTestFixture.h"
#include "tests/support/SeamScript.h"
#include "tests/support/TempInstall.h"
#include "tests/support/TestDatabase.h"

using namespace menutest;

namespace {

// Fixed "today" for every test; the clock is pinned to it, so overdue marking and the date label
// give the same result on every run.
const QDate kHoje(2024, 3, 15);

class MenuShow : public MenuFixture {
  protected:
    // Each test starts signed in as CAIXA of type USUARIO, with the clock at 09:05:03 on kHoje.
    MenuShow() : clock_(QDateTime(kHoje, QTime(9, 5, 3))) { signIn({"CAIXA", "USUARIO"}); }

    // Inserts one title into the named table; a null estado is bound through Clear so that ESTADO
    // is stored as NULL.
    void title(const QString& table, int codigo, const QDate& vencimento, const QString& estado) {
        Query insert(banco());
        insert.setSQL(QStringLiteral("insert into %1 (CODIGO, DATA_VENCIMENTO, ESTADO) "
                                     "values (:codigo, :vencimento, :estado)")
                          .arg(table));
        insert.ParamByName("codigo").setAsInteger(codigo);
        insert.ParamByName("vencimento").setAsDate(vencimento);
        if (estado.isNull())
            insert.ParamByName("estado").Clear();
        else
            insert.ParamByName("estado").setAsString(estado);
        insert.ExecSQL();
    }
    // Reads ESTADO back with NULL turned into "<null>", so a null state can be compared as text
    // with a case's depois.
    QString estado(const QString& table, int codigo) {
        return valor(QStringLiteral("select coalesce(ESTADO, '<null>') from %1 where CODIGO = %2")
                         .arg(table)
                         .arg(codigo));
    }
    // Writes TCONFIGURACAO directly, then closes the cached configuration table so that the window
    // reads the new values when it is next shown.
    void config(const QString& assignments) {
        DM->SQLConnection2->ExecuteDirect("update TCONFIGURACAO set " + assignments);
        DM->TBCONFIG->Close();
    }

    FixedClock clock_;
};

// depois is the state expected after marking, in the form that estado() returns.
struct TitleCase {
    int codigo;
    QDate vencimento;
    QString estado;  // null: NULL
    QString depois;
};

// Only code 1 is ABERTO and due before kHoje, so only it becomes ATRASADO; codes 2 and 10 are not
// yet overdue, and PAGO or CANCELADO in any case, NULL and ATRASADO rows, even code 8 due later,
// are left as they are.
const QList<TitleCase> kTitles = {
    {1, kHoje.addDays(-1), "ABERTO", "ATRASADO"},
    {2, kHoje, "ABERTO", "ABERTO"},
    {3, kHoje.addDays(-30), "pago", "pago"},
    {4, kHoje.addDays(-30), "PAGO", "PAGO"},
    {5, kHoje.addDays(-30), "Cancelado", "Cancelado"},
    {6, kHoje.addDays(-30), "CANCELADO", "CANCELADO"},
    {7, kHoje.addDays(-30), QString(), "<null>"},
    {8, kHoje.addDays(10), "ATRASADO", "ATRASADO"},
    {9, kHoje.addDays(-2), "ATRASADO", "ATRASADO"},
    {10, kHoje.addDays(1), "ABERTO", "ABERTO"},
};

TEST_F(MenuShow, MarksOverdueReceivablesAndPayablesInTheDatabase) {
    // The same ten rows go into both receivables and payables, so each table's marking is checked
    // with the same expectations.
    for (const QString table : {"TCONTREC", "TCONTPAG"})
        for (const TitleCase& t : kTitles) title(table, t.codigo, t.vencimento, t.estado);
    EXPECT_TRUE(marcarAtrasadosNaPartida(banco(), kHoje));
    for (const QString table : {"TCONTREC", "TCONTPAG"})
        for (const TitleCase& t : kTitles)
            EXPECT_EQ(estado(table, t.codigo), t.depois) << table.toStdString() << " " << t.codigo;
    // Marking again changes nothing: rows already marked are not rewritten.
    EXPECT_EQ(marcarTitulosAtrasados(banco(), "TCONTREC", kHoje), 0);
    title("TCONTREC", 11, kHoje.addDays(-3), "ABERTO");
    // The return is the number of rows updated: a new open title three days overdue gives 1.
    EXPECT_EQ(marcarTitulosAtrasados(banco(), "TCONTREC", kHoje), 1);
}

TEST_F(MenuShow, TitleDateAndTime) {
    struct Case {
        QString versao;
        QString empresa;  // null: no company row
        QString titulo;
    };
    // "1,86" is expected as 1.86 and "3" as 3.00, while "2.5" is expected as written; with no
    // company row the title ends in its two spaces.
    const Case cases[] = {
        {"1,86", "METALURGICA EXEMPLO LTDA", "Vertexa - Versão 1.86  METALURGICA EXEMPLO LTDA"},
        {"3", "ACME", "Vertexa - Versão 3.00  ACME"},
        {"2.5", QString(), "Vertexa - Versão 2.5  "},
    };
    for (const Case& c : cases) {
        executar("delete from TVERSAO");
        executar("insert into TVERSAO (VERSAO) values ('" + c.versao + "')");
        executar("delete from TEMPRESA");
        if (!c.empresa.isNull())
            executar("insert into TEMPRESA (CODIGO, RAZAO_SOCIAL) values (1, '" + c.empresa + "')");
        // Closing the cached tables makes the next showMenu read the rows just written.
        DM->TBVERSAO->Close();
        DM->TBEMPRESA->Close();
        showMenu();
        EXPECT_EQ(menu().windowTitle(), c.titulo);
        menu().close();
    }
    // The last window is closed but still held by the fixture; its labels show the pinned time as
    // dd/MM/yyyy and hh:mm:ss.
    EXPECT_EQ(menu().txtData->text(), "15/03/2024");
    EXPECT_EQ(menu().txtHorario->text(), "09:05:03");
    // Moving the clock past midnight and calling the tick handler directly shows that both labels
    // follow the clock at each tick.
    clock_.set(QDateTime(kHoje.addDays(1), QTime(0, 0, 1)));
    menu().Timer1Timer();
    EXPECT_EQ(menu().txtData->text(), "16/03/2024");
    EXPECT_EQ(menu().txtHorario->text(), "00:00:01");
    EXPECT_EQ(menu().Timer1->interval(), 1000);
}

TEST_F(MenuShow, BackgroundPictureFromPlanoDeFundo) {
    // The picture sits in the temporary install, so the configuration points at a file the test
    // controls and can delete.
    const QString picture = module_.install().filePath("fundo.png");
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));
    writeBackgroundPicture(picture);
    showMenu();
    EXPECT_FALSE(menu().Image1->showsBuiltIn());
    // A 40×30 size shows that the file itself was loaded in place of the built-in picture.
    EXPECT_EQ(menu().Image1->picture().size(), QSize(40, 30));
    menu().close();

    // A picture that was deleted leaves the built-in one, with no message.
    QFile::remove(picture);
    // The script expects no dialog, so any message about the missing file fails verify.
    SeamScript script;
    showMenu();
    EXPECT_TRUE(menu().Image1->showsBuiltIn());
    script.verify();
}

TEST_F(MenuShow, BackupTimerFollowsTheConfiguration) {
    struct Case {
        QString automatico;
        int intervalo;
        bool active;
        int ms;
    };
    // The timer runs only for an exact upper-case "SIM" and a positive interval, read as minutes:
    // 30 gives 30 × 60000 = 1800000 ms. The largest int is expected as 2147483647 ms, the int
    // maximum, not an overflowed product.
    const Case cases[] = {{"NAO", 30, false, 0}, {"SIM", 30, true, 1800000},
                          {"SIM", 0, false, 0},  {"SIM", -5, false, 0},
                          {"sim", 30, false, 0}, {"SIM", 2147483647, true, 2147483647}};
    for (const Case& c : cases) {
        config(QStringLiteral("BACKUP_AUTOMATICO = '%1', INTERVALO_BACKUP = %2")
                   .arg(c.automatico)
                   .arg(c.intervalo));
        showMenu();
        EXPECT_EQ(menu().TimerBackup->isActive(), c.active)
            << c.automatico.toStdString() << c.intervalo;
        if (c.active) {
            EXPECT_EQ(menu().TimerBackup->interval(), c.ms);
        }
        menu().close();
    }
}

TEST_F(MenuShow, AutomaticBackupCopiesAndReportsAFailureOnce) {
    QTemporaryDir target;
    const QString copia = target.filePath("MERIVOX.BKP");
    // The copy reads the test's own database from LOCAL_BANCO_DADOS and writes it to
    // LOCAL_BACKUP_BANCO in the temporary folder.
    config(QStringLiteral("BACKUP_AUTOMATICO = 'SIM', INTERVALO_BACKUP = 30, "
                          "LOCAL_BANCO_DADOS = '%1', LOCAL_BACKUP_BANCO = '%2'")
               .arg(module_.mainPath(), copia));
    showMenu();
    // The copy finishes on its own; the spy waits for finished instead of assuming the tick
    // handler copied before returning.
    QSignalSpy finished(&menu().automaticBackup(), &AutomaticBackup::finished);
    {
        SeamScript script;
        menu().TimerBackupTimer();
        ASSERT_TRUE(finished.wait(30000));
        script.verify();
    }
    EXPECT_TRUE(QFileInfo(copia).isFile());
    // The copy opens as a database and holds the two user rows of the test database.
    EXPECT_EQ(
        Query::scalarInt(*testdb::openConnection(copia, "COPIA"), "select count(*) from TUSUARIO"),
        2);

    // The settings are read again at each tick; a failing copy is shown once.
    config(QStringLiteral("LOCAL_BACKUP_BANCO = '%1'").arg(target.filePath("falta/MERIVOX.BKP")));
    SeamScript script;
    script.expectErrorContaining("O backup automático do banco de dados falhou");
    // Three ticks, each waited for; the script holds one error expectation, so a second message on
    // a later tick fails verify.
    for (int tick = 0; tick < 3; ++tick) {
        menu().TimerBackupTimer();
        ASSERT_TRUE(finished.wait(30000));
    }
    script.verify();
}

// A marking that fails is left for the next start: the other table is still
// marked, nothing reaches the person, and the main window shows as ever.
TEST_F(MenuShow, AFailedMarkingIsLeftForTheNextStart) {
    // An exception raised by a before-update trigger makes every update on TCONTPAG fail, while
    // TCONTREC stays writable.
    executar("create exception TITULO_BLOQUEADO 'titulo bloqueado'");
    executar(
        "create trigger TCONTPAG_BLOQUEIO for TCONTPAG before update as "
        "begin exception TITULO_BLOQUEADO; end");
    title("TCONTPAG", 1, kHoje.addDays(-1), "ABERTO");
    title("TCONTREC", 1, kHoje.addDays(-1), "ABERTO");
    // Set up before both the marking and the window, so a message from either one fails verify.
    SeamScript script;
    // false because TCONTPAG could not be updated, yet the TCONTREC title is still marked.
    EXPECT_FALSE(marcarAtrasadosNaPartida(banco(), kHoje));
    EXPECT_EQ(estado("TCONTPAG", 1), "ABERTO");
    EXPECT_EQ(estado("TCONTREC", 1), "ATRASADO");
    showMenu();
    script.verify();
    EXPECT_TRUE(menu().windowTitle().startsWith("Vertexa - Versão "));
    // The rights are applied even after the failed marking: a USUARIO loses production and
    // btnCompra and keeps Sistema.
    EXPECT_FALSE(enabled("Ordem Produção"));
    EXPECT_FALSE(menu().button("btnCompra")->isEnabled());
    EXPECT_TRUE(enabled("Sistema"));
}

// Another desktop marking the same titles at the same moment: the update
// waits for it, meets a conflict, and is tried once more.
void markOnOtherDesktop(Connection& other, std::atomic<bool>& locked) {
    // The marking runs in a transaction held open, so the rows it updated stay locked until
    // Commit.
    TransactionScope scope(other);
    marcarTitulosAtrasados(other, "TCONTREC", kHoje);
    // Set only after the update, so the main thread starts once the rows are locked.
    locked = true;
    // Holding the lock for 1.5 s makes the main connection's update wait and then meet a committed
    // change.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    scope.Commit();
}

TEST_F(MenuShow, ConcurrentMarkingIsTriedAgainAfterAConflict) {
    title("TCONTREC", 1, kHoje.addDays(-1), "ABERTO");
    title("TCONTREC", 2, kHoje.addDays(-1), "ABERTO");
    {
        // Without the second try the statement fails (where the engine does
        // not run it again by itself).
        auto other = testdb::openConnection(module_.mainPath(), "OUTRO_DESKTOP");
        std::atomic<bool> locked = false;
        std::thread desktop([&] { markOnOtherDesktop(*other, locked); });
        while (!locked) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A single plain update of a locked row, with no second try: it succeeds on engines that
        // restart waiting statements and throws DatabaseError otherwise.
        Query once(banco());
        once.setSQL("update TCONTREC set ESTADO = 'ATRASADO' where CODIGO = 1");
        if (engineRestartsWaitingStatements(banco()))
            EXPECT_NO_THROW(once.ExecSQL());
        else
            EXPECT_THROW(once.ExecSQL(), DatabaseError);
        // Joined so the other transaction has committed before the rows are set back to ABERTO.
        desktop.join();
    }
    // Both titles are open again, so the second round has rows to mark.
    executar("update TCONTREC set ESTADO = 'ABERTO'");
    auto other = testdb::openConnection(module_.mainPath(), "OUTRO_DESKTOP2");
    std::atomic<bool> locked = false;
    std::thread desktop([&] { markOnOtherDesktop(*other, locked); });
    while (!locked) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // 0 rows: after the conflict the statement is tried again, finds both titles already ATRASADO
    // and updates none, and nothing is thrown.
    EXPECT_EQ(marcarTitulosAtrasados(banco(), "TCONTREC", kHoje), 0);
    desktop.join();
    EXPECT_EQ(estado("TCONTREC", 1), "ATRASADO");
    EXPECT_EQ(estado("TCONTREC", 2), "ATRASADO");
}

// Two desktops on one server database start at the same moment: the second
// meets the first one's marking, tries again and marks; nothing reaches the
// person, and the main window ends with its rights applied.
TEST(MenuTwoDesktops, BothMarkAndEndWithTheirRightsApplied) {
    // Needs a database server named by VX_TEST_SERVER; the test is skipped without one.
    if (!TestDatabase::serverAvailable())
        GTEST_SKIP() << "VX_TEST_SERVER is not set";
    TempInstall install;
    testdb::writeServerAccount(install);
    testdb::ServerDatabase servidor;
    const QString arquivo = servidor.path;
    // The configuration database points at the server's database file, so both desktops open the
    // same database.
    install::createConfigDatabase(install.filePath("CONFIG.GDB"), TestDatabase::user(),
                                  TestDatabase::password(), arquivo);
    // The connection line is server:path, written to the install so the data module opens the
    // server database.
    const QString linha = qEnvironmentVariable("VX_TEST_SERVER") + ":" + arquivo;
    install.writeText("ConfiguracoesMERIVOX.txt", linha);
    FixedClock clock(QDateTime(kHoje, QTime(8, 0)));

    // This test builds its own data module and sets the DM and LoginUsuario globals itself, then
    // clears them at the end.
    auto dm = std::make_unique<TDM>();
    DM = dm.get();
    DM->DataModuleCreate();
    // Every user becomes USUARIO, so ADMIN is expected to get the USUARIO rights checked below.
    DM->SQLConnection1->ExecuteDirect("update TUSUARIO set TIPO = 'USUARIO'");
    // One open title in each table, due before kHoje, gives each marking one row to change.
    DM->SQLConnection1->ExecuteDirect(
        "insert into TCONTREC (CODIGO, DATA_VENCIMENTO, ESTADO) values (1, '2024-03-01', "
        "'ABERTO')");
    DM->SQLConnection1->ExecuteDirect(
        "insert into TCONTPAG (CODIGO, DATA_VENCIMENTO, ESTADO) values (1, '2024-03-01', "
        "'ABERTO')");
    LoginUsuario = "ADMIN";

    Connection other("SEGUNDO_DESKTOP");
    other.setDatabase(linha);
    other.setAccount(TestDatabase::user(), TestDatabase::password());
    other.Open();
    std::atomic<bool> locked = false;
    std::thread desktop([&] { markOnOtherDesktop(other, locked); });
    while (!locked) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    {
        SeamScript script;  // no error may reach the person
        // Marks while the other desktop holds the receivable locked; true means both tables were
        // marked after the second try.
        EXPECT_TRUE(marcarAtrasadosNaPartida(*DM->SQLConnection1, kHoje));
        TFMenu menu;
        FMenu = &menu;
        menu.show();
        // Joined while the window is shown, so the other desktop has committed before the rights
        // and counts are read.
        desktop.join();
        script.verify();
        EXPECT_FALSE(menu.item("Ordem Produção")->isEnabled());
        EXPECT_FALSE(menu.button("btnCompra")->isEnabled());
        EXPECT_TRUE(menu.item("Sistema")->isEnabled());
        menu.hide();
    }
    // Counted through the other connection: exactly one ATRASADO row per table means both titles
    // were marked by one desktop or the other.
    EXPECT_EQ(Query::scalarInt(other, "select count(*) from TCONTREC where ESTADO = 'ATRASADO'"),
              1);
    EXPECT_EQ(Query::scalarInt(other, "select count(*) from TCONTPAG where ESTADO = 'ATRASADO'"),
              1);
    // Closes the other connection, destroys the data module and clears the globals, so later tests
    // start with no DM and no login.
    other.Close();
    dm.reset();
    DM = nullptr;
    LoginUsuario.clear();
}

}  // namespace
