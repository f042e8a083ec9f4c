/*
 * Creates the program's Firebird databases, the main one and the configuration one, and writes the
 * rows they need before first use. createDatabase builds the file under a building name and adds
 * the tables, then the rows, on a connection of its own. Forced writes are off while it builds and
 * on again afterwards; the file is then synced to disk and linked to its final name. Any failure
 * removes the building file and rethrows. An optional observer is told each step as it passes.
 * Each database's rows are written in one transaction, which ends by moving the code generators
 * past the codes just inserted.
 */
#include "core/InstallData.h"

#include <fcntl.h>
#include <ibase.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "core/Schema.h"
#include "core/SchemaCheck.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Passwords.h"
#include "platform/sys/Settings.h"

namespace install {

namespace {

// The codes are fixed here; moveGeneratorsPastRows later keeps generated codes from reusing them.
struct Account {
    int code;
    const char* name;
    const char* nature;
};

// The cash book posts sales, purchases and settlements on these accounts,
// found by their exact names.
const Account kAccounts[] = {
    {1, "VENDA", "RECEITA"},
    {2, "CONTA A RECEBER", "RECEITA"},
    {3, "COMPRA", "DESPESA"},
    {4, "CONTA A PAGAR", "DESPESA"},
};

struct Parameter {
    int code;
    const char* value;
    const char* description;
};

// Values that keep each reader's default behaviour.
const Parameter kParameters[] = {
    {1, "1", "Documento da venda: 1 = comprovante de venda A4; 2 = cupom não fiscal."},
    {2, "0",
     "Código de barras dos produtos novos: 1 = gera o código interno e mostra o botão; "
     "2 = não gera e esconde o botão; outro valor = não gera."},
    {3, "0",
     "Quantidade acima do estoque na venda: 1 = aceita o item; outro valor = recusa com "
     "\"Estoque insuficiente!\"."},
};

// The three- and four-column price label sheets as their reports are drawn:
// report dots (1/96 inch) for the sheet, the label line, the top of the
// barcodes and the left of each, millimetres for the paper (a letter-sized
// label sheet of 215.64 x 277.81 mm). The label windows edit this one row.
struct LabelSheet {
    const char* table;
    int altFol;
    int larFol;
    int altLinha;
    int topEt;
    std::vector<int> lefts;
    double papelWid;
    double papelLen;
};

// The number of lefts decides how many LEFT_n columns writeLabelSheet writes: three for the first
// sheet, four for the second.
const LabelSheet kLabelSheets[] = {
    {"TPARAMETRO_ETIQ03", 1050, 815, 99, 8, {35, 294, 553}, 215.64, 277.81},
    {"TPARAMETRO_ETIQ04", 1050, 815, 55, 6, {8, 202, 396, 590}, 215.64, 277.81},
};

// Each map key must name a parameter of the SQL text, such as "c" for ":c".
void execute(Connection& connection, const QString& sql, const QVariantMap& params) {
    Query query(connection);
    query.setSQL(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        query.ParamByName(it.key()).setValue(it.value());
    query.ExecSQL();
}

// A connection of its own to a database being created.
class CreationConnection {
  public:
    // The connection's name is made unique, so it never clashes with another named connection of
    // the process.
    CreationConnection(const QString& path, const QString& user, const QString& password)
        : connection_(QStringLiteral("install-") + QUuid::createUuid().toString(QUuid::Id128)) {
        connection_.setDatabase(path);
        connection_.setAccount(user, password);
        connection_.Open();
    }
    Connection& operator*() { return connection_; }

  private:
    Connection connection_;
};

// A DPB text item is its tag, one length byte, then the bytes. Because the length is one byte, a
// 300-byte value is written with length 255 and its first 255 bytes.
void appendDpbText(QByteArray& dpb, char item, const QByteArray& value) {
    dpb.append(item);
    dpb.append(static_cast<char>(qMin<qsizetype>(value.size(), 255)));
    dpb.append(value.left(255));
}

// Empty until setCreationObserver gives it a function; until then tell does nothing.
CreationObserver& creationObserver() {
    static CreationObserver observer;
    return observer;
}

void tell(const QString& path, CreationStep step) {
    if (creationObserver())
        creationObserver()(path, step);
}

// The message reads errno when it is built, so it reports whatever errno holds at that moment.
[[noreturn]] void failFile(const QString& what, const QString& path) {
    throw std::runtime_error(QStringLiteral("Não foi possível %1 \"%2\": %3")
                                 .arg(what, path, QString::fromLocal8Bit(std::strerror(errno)))
                                 .toStdString());
}

// The file's pages reach the disk before the file takes its final name.
void syncToDisk(const QString& path) {
    // Also used on the folder, after the link, so that the new name reaches the disk as well.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        if (descriptor >= 0)
            ::close(descriptor);
        failFile(QStringLiteral("gravar em disco"), path);
    }
    ::close(descriptor);
}

// The complete file takes its final name, never over a file already there
// (another start may have finished first).
void putInPlace(const QString& building, const QString& path) {
    // link fails when the final name already exists, so a file finished by another start is never
    // replaced. The building name is then unlinked, leaving one name on the file.
    if (::link(QFile::encodeName(building).constData(), QFile::encodeName(path).constData()) != 0)
        failFile(QStringLiteral("criar"), path);
    ::unlink(QFile::encodeName(building).constData());
    syncToDisk(QFileInfo(path).absolutePath());
}

// Builds the database under its building name: the file, `tables`, then
// `rows`, each on a connection of its own; then it is put in place.
template <typename Tables, typename Rows>
void createDatabase(const QString& path, const QString& user, const QString& password,
                    Tables tables, Rows rows) {
    const QString building = buildingPath(path);
    // A building file left by a run that stopped midway is removed first.
    removeLeftoverBuilding(path);
    // This runs outside the try, so a failure here has no building file to remove.
    Connection::CreateDatabase(building, user, password);
    try {
        tell(path, CreationStep::FileCreated);
        // Forced writes stay off while the tables and rows are written, and are turned on again
        // before the file is synced and put in place.
        setForcedWrites(building, user, password, false);
        {
            // The block ends this connection before forced writes are set again and before the
            // file is synced.
            CreationConnection connection(building, user, password);
            tables(*connection);
            tell(path, CreationStep::TablesCreated);
            rows(*connection);
            tell(path, CreationStep::RowsWritten);
        }
        setForcedWrites(building, user, password, true);
        syncToDisk(building);
        tell(path, CreationStep::Complete);
        // If a file already has the final name, this throws, and the catch removes the building
        // file.
        putInPlace(building, path);
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    // InPlace is told only after the file holds its final name.
    tell(path, CreationStep::InPlace);
}

// One parameter row (CODIGO 1) of a label sheet.
void writeLabelSheet(Connection& connection, const LabelSheet& sheet) {
    // The column names also serve as parameter names. With three lefts, the text becomes "(CODIGO,
    // …, LEFT_3, PAPEL_WID, PAPEL_LEN) values (:CODIGO, …, :PAPEL_LEN)", because join(", :")
    // follows the leading ":".
    QStringList columns{"CODIGO", "ALT_FOL", "LAR_FOL", "ALT_LINHA", "TOP_ET"};
    QVariantMap values{{"CODIGO", 1},
                       {"ALT_FOL", sheet.altFol},
                       {"LAR_FOL", sheet.larFol},
                       {"ALT_LINHA", sheet.altLinha},
                       {"TOP_ET", sheet.topEt},
                       {"PAPEL_WID", sheet.papelWid},
                       {"PAPEL_LEN", sheet.papelLen}};
    for (std::size_t n = 0; n < sheet.lefts.size(); ++n) {
        const QString column = QStringLiteral("LEFT_%1").arg(n + 1);
        columns << column;
        values.insert(column, sheet.lefts[n]);
    }
    columns << "PAPEL_WID"
            << "PAPEL_LEN";
    execute(connection,
            QStringLiteral("insert into %1 (%2) values (:%3)")
                .arg(QString::fromUtf8(sheet.table), columns.join(", "), columns.join(", :")),
            values);
}

}  // namespace

// Codes were inserted directly, such as accounts 1 to 4 and parameter rows 1 to 3. Each table with
// a code generator has it moved past its highest code, so later fresh codes do not collide with
// them.
void moveGeneratorsPastRows(Connection& connection, schema::DatabaseKind database) {
    for (const schema::TableDef* table : schema::tablesOf(database)) {
        if (schema::hasCodeGenerator(*table))
            moveGeneratorPastHighestCode(connection, table->name, table->keyColumn().name);
    }
}

// Attaching with force_write in the DPB is what changes the setting; nothing else is done before
// detaching. An empty password is not sent.
void setForcedWrites(const QString& path, const QString& user, const QString& password, bool on) {
    QByteArray dpb(1, static_cast<char>(isc_dpb_version1));
    appendDpbText(dpb, isc_dpb_user_name, user.toUtf8());
    if (!password.isEmpty())
        appendDpbText(dpb, isc_dpb_password, password.toUtf8());
    appendDpbText(dpb, isc_dpb_utf8_filename, {});
    appendDpbText(dpb, isc_dpb_force_write, QByteArray(1, on ? 1 : 0));
    const QByteArray file = path.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_attach_database(status, static_cast<short>(file.size()), file.constData(), &db,
                        static_cast<short>(dpb.size()), dpb.constData());
    // An error status vector is turned into one message, one line per fb_interpret text, and
    // raised with its SQL code and the first error code.
    if (status[0] == 1 && status[1] != 0) {
        char text[512];
        const ISC_STATUS* vector = status;
        QString message;
        while (fb_interpret(text, sizeof text, &vector) > 0)
            message +=
                (message.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromUtf8(text);
        throw DatabaseError(message, static_cast<int>(isc_sqlcode(status)), status[1]);
    }
    isc_detach_database(status, &db);
}

void writeMainInstallData(Connection& connection, const QString& defaultLogin,
                          const QString& defaultPasswordHash) {
    // Every row below commits together at the end.
    TransactionScope scope(connection);
    for (const Account& account : kAccounts)
        execute(connection, "insert into TCONTAS (CODIGO, NOME, NATUREZA) values (:c, :n, :t)",
                {{"c", account.code}, {"n", account.name}, {"t", account.nature}});
    for (const Parameter& parameter : kParameters)
        execute(connection,
                "insert into TPARAMETROS (CODIGO, DESCRICAO, OBSERVACAO) values (:c, :v, :o)",
                {{"c", parameter.code},
                 {"v", parameter.value},
                 {"o", QString::fromUtf8(parameter.description)}});
    // The version row records kInitialVersion with the clock's date and time now.
    const QDateTime now = Clock::now();
    execute(connection,
            "insert into TVERSAO (VERSAO, DATA_AUTALIZACAO, HORA_ATUALIZACAO) values (:v, :d, :h)",
            {{"v", kInitialVersion}, {"d", now.date()}, {"h", now.time()}});
    execute(connection, "insert into TEMPRESA (CODIGO) values (1)", {});
    for (const LabelSheet& sheet : kLabelSheets) writeLabelSheet(connection, sheet);

    // The default account: administrator with every right.
    const schema::TableDef& users = *schema::findTable("TUSUARIO");
    QStringList columns{"LOGIN", "SENHA", "TIPO"};
    QStringList values{":login", ":senha", "'ADMINISTRADOR'"};
    for (const schema::ColumnDef& column : users.columns) {
        if (!columns.contains(column.name)) {
            columns << column.name;
            values << QStringLiteral("'SIM'");
        }
    }
    // The login is stored in upper case, matching LoginUsuario, which rights checks compare
    // exactly. SENHA receives the hash already made by the caller.
    execute(connection,
            QStringLiteral("insert into TUSUARIO (%1) values (%2)")
                .arg(columns.join(", "), values.join(", ")),
            {{"login", defaultLogin.toUpper()}, {"senha", defaultPasswordHash}});
    moveGeneratorsPastRows(connection, schema::DatabaseKind::Main);
    scope.Commit();
}

void writeConfigInstallData(Connection& connection, const QString& mainDatabase) {
    TransactionScope scope(connection);
    // The configuration row names the main database this installation uses.
    execute(connection,
            "insert into TCONFIGURACAO (CODIGO, LOCAL_BANCO_DADOS, LOCAL_BACKUP_BANCO, "
            "BACKUP_AUTOMATICO, INTERVALO_BACKUP) values (1, :banco, '', 'NAO', 60)",
            {{"banco", mainDatabase}});
    execute(connection, "insert into TIDIOMA (CODIGO, IDIOMA) values (1, :idioma)",
            {{"idioma", QStringLiteral("Português")}});
    moveGeneratorsPastRows(connection, schema::DatabaseKind::Config);
    scope.Commit();
}

// For example, "dados.fdb" is built as "dados.fdb.criando".
QString buildingPath(const QString& path) {
    return path + QStringLiteral(".criando");
}

void removeLeftoverBuilding(const QString& path) {
    QFile::remove(buildingPath(path));
}

// Replaces any earlier observer; an empty function stops the notifications.
void setCreationObserver(CreationObserver observer) {
    creationObserver() = std::move(observer);
}

// The default password is hashed before it is written; only its hash reaches TUSUARIO.
void createMainDatabase(const QString& path, const QString& user, const QString& password,
                        const QString& defaultLogin, const QString& defaultPassword) {
    createDatabase(
        path, user, password,
        [](Connection& connection) {
            schema::createSchema(connection, schema::DatabaseKind::Main);
        },
        [&](Connection& connection) {
            writeMainInstallData(connection, defaultLogin, hashPassword(defaultPassword));
        });
}

// The default login and password come from the installation settings as they are now.
void createMainDatabase(const QString& path, const QString& user, const QString& password) {
    const InstallationSettings settings = InstallationSettings::current();
    createMainDatabase(path, user, password, settings.defaultLoginUser(),
                       settings.defaultLoginPassword());
}

void createConfigDatabase(const QString& path, const QString& user, const QString& password,
                          const QString& mainDatabase) {
    createDatabase(
        path, user, password,
        [](Connection& connection) {
            schema::createSchema(connection, schema::DatabaseKind::Config);
        },
        [&](Connection& connection) { writeConfigInstallData(connection, mainDatabase); });
}

}  // namespace install
