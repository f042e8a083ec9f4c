/*
 * Creates the data module's datasets and data sources and wires each one to its table, key, fields
 * and connection from the schema table list. It also opens both databases at start-up.
 * Construction only creates objects. DataModuleCreate then reads the configuration file, chooses
 * or creates the main database and opens CONFIG.GDB, upgrading each schema once it is open.
 * dataset() and dataSource() find chains by the Qt object names set in buildChains, and
 * OrdenarDataSet reuses or adds client-side indexes.
 */
#include "core/UDM.h"

#include <QFileInfo>
#include <optional>
#include <stdexcept>

#include "core/Backup.h"
#include "core/InstallData.h"
#include "core/Schema.h"
#include "core/SchemaUpgrade.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DatabaseString.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/Settings.h"
#include "platform/sys/TextFiles.h"

// The destructor clears this pointer, but only when it points to that module.
TDM* DM = nullptr;
QString DiretorioSistema;

// Anything the parser does not mark as going through a server counts as a file of this desktop.
bool isLocalDatabase(const QString& database) {
    return !parseDatabaseString(database).throughServer;
}

namespace {

// A configuration line naming a database of this desktop that is not there:
// a moved folder or an unmounted disk. A new empty database there would take
// the work typed from then on away from the real one, so none is made.
DatabaseError missingDatabase(const QString& path) {
    return DatabaseError(
        QStringLiteral("O banco de dados \"%1\" não foi encontrado.\n\nVerifique se a pasta "
                       "foi movida ou renomeada e se o disco onde ele fica está conectado, ou "
                       "corrija a primeira linha do arquivo ConfiguracoesMERIVOX.txt na pasta do "
                       "sistema. Nenhum banco de dados novo foi criado.")
            .arg(path));
}

// The query is only given its SQL and is not opened here; the caller opens it to read the current
// maximum code.
std::unique_ptr<Query> maxCodeQuery(Connection& connection, const QString& table) {
    auto query = std::make_unique<Query>(connection);
    query->SQL() << QStringLiteral("select max(codigo) from ") + table;
    return query;
}

}  // namespace

// The order matters. The connections exist before buildChains assigns them, linkDetails needs the
// chains, and the code queries need SQLConnection1. If a schema table has no chain, buildChains
// throws std::logic_error and construction fails.
TDM::TDM(QObject* owner)
    : QObject(owner),
      SQLConnection1(std::make_unique<Connection>(QStringLiteral("MERIVOX"))),
      SQLConnection2(std::make_unique<Connection>(QStringLiteral("CONFIGMERIVOX"))) {
    buildChains();
    linkDetails();
    QCodMovCaixa = maxCodeQuery(*SQLConnection1, QStringLiteral("TMOV_CAIXA"));
    QCodCaixaDiario = maxCodeQuery(*SQLConnection1, QStringLiteral("TCAIXA_DIARIO"));
    QCodCaixaMes = maxCodeQuery(*SQLConnection1, QStringLiteral("TCAIXA_MES"));
}

TDM::~TDM() {
    // The datasets go before the connections they use.
    const auto children = findChildren<QObject*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
    // A different module already assigned to DM is left alone.
    if (DM == this)
        DM = nullptr;
}

void TDM::buildChains() {
// For each chain key X, creates TBX and DSX as children of the module and names them; dataset()
// and dataSource() search for those names.
#define VX_DM_CREATE_CHAIN(X)                      \
    TB##X = new ClientDataset(this);               \
    TB##X->setObjectName(QStringLiteral("TB" #X)); \
    DS##X = new DataSource(TB##X, this);           \
    DS##X->setObjectName(QStringLiteral("DS" #X));
    VX_DM_CHAINS(VX_DM_CREATE_CHAIN)
#undef VX_DM_CREATE_CHAIN

    for (const schema::TableDef& table : schema::allTables()) {
        ClientDataset* tb = dataset(table.chain);
        if (tb == nullptr)
            throw std::logic_error("data module without the chain " + table.chain.toStdString());
        // Tables of the main database use SQLConnection1; all the others use SQLConnection2.
        tb->setConnection(table.database == schema::DatabaseKind::Main ? SQLConnection1.get()
                                                                       : SQLConnection2.get());
        tb->setTableName(table.name);
        tb->setKeyFields(table.keyColumn().name);
        std::vector<FieldDef> fields = schema::fieldDefs(table);
        for (FieldDef& field : fields) {
            // A single pass is enough because every chain already exists, so each lookup field can
            // take its target dataset from its column's lookup chain.
            if (field.lookup)
                field.lookupDataset = dataset(table.findColumn(field.name)->lookup.chain);
        }
        tb->setFieldDefs(std::move(fields));
    }
}

void TDM::linkDetails() {
    // Each item dataset is linked to its header's data source by the named fields and ordered on
    // its link field: PEDIDO for the purchase-order items, ORCAMENTO for the quote items.
    TBITEN_PED_COMPRA->setMasterSource(DSPEDIDOCOMPRA, QStringLiteral("CODIGO"),
                                       QStringLiteral("PEDIDO"));
    TBITEN_PED_COMPRA->setIndexFieldNames(QStringLiteral("PEDIDO"));
    TBITEN_ORC->setMasterSource(DSORCAMENTO, QStringLiteral("CODIGO"), QStringLiteral("ORCAMENTO"));
    TBITEN_ORC->setIndexFieldNames(QStringLiteral("ORCAMENTO"));
}

ClientDataset* TDM::dataset(const QString& chain) const {
    // The key is upper-cased, so "produtos" finds TBPRODUTOS. Only direct children are searched,
    // and the result is nullptr when no chain has that name.
    return findChild<ClientDataset*>(QStringLiteral("TB") + chain.toUpper(),
                                     Qt::FindDirectChildrenOnly);
}

DataSource* TDM::dataSource(const QString& chain) const {
    return findChild<DataSource*>(QStringLiteral("DS") + chain.toUpper(),
                                  Qt::FindDirectChildrenOnly);
}

void TDM::DataModuleCreate() {
    const QString folder = installDir();
    const std::optional<QString> line =
        readFirstLine(folder + QStringLiteral("ConfiguracoesMERIVOX.txt"));
    const DatabaseString configured = parseDatabaseString(line.value_or(QString()));
    // When the file has a first line, DiretorioSistema takes the parsed text; without one it keeps
    // its earlier value.
    if (line)
        DiretorioSistema = configured.text;
    const InstallationSettings settings = InstallationSettings::current();
    const DatabaseAccount account{settings.databaseUser(), settings.databasePassword()};
    // The main database opens first because its string is passed on when CONFIG.GDB has to be
    // created.
    const QString mainDatabase = openMainDatabase(configured, folder, account);
    openConfigDatabase(folder + QStringLiteral("CONFIG.GDB"), mainDatabase, account);
}

QString TDM::openMainDatabase(const DatabaseString& configured, const QString& folder,
                              const DatabaseAccount& account) {
    const bool firstRun = configured.text.isEmpty();
    const QString database = firstRun ? folder + QStringLiteral("MERIVOX.GDB") : configured.text;
    // Closing first makes the new database and account take effect even if the connection was
    // already open.
    SQLConnection1->Close();
    SQLConnection1->setDatabase(database);
    SQLConnection1->setAccount(account.user, account.password);
    // The file checks and the creation are skipped for a database reached through a server.
    if (!configured.throughServer) {
        install::removeLeftoverBuilding(database);
        if (!QFileInfo::exists(database)) {
            if (!firstRun)
                throw missingDatabase(database);
            install::createMainDatabase(database, account.user, account.password);
        }
    }
    SQLConnection1->Open();
    // Any leftover backup mode is ended and the schema is upgraded before CONFIG.GDB is touched.
    backup::endLeftoverBackupModeQuietly(*SQLConnection1);
    schema::upgradeDatabase(*SQLConnection1, schema::DatabaseKind::Main);
    return database;
}

void TDM::openConfigDatabase(const QString& database, const QString& mainDatabase,
                             const DatabaseAccount& account) {
    SQLConnection2->Close();
    SQLConnection2->setDatabase(database);
    SQLConnection2->setAccount(account.user, account.password);
    install::removeLeftoverBuilding(database);
    // Unlike the main database, CONFIG.GDB is created whenever it is missing, on any run.
    if (!QFileInfo::exists(database))
        install::createConfigDatabase(database, account.user, account.password, mainDatabase);
    SQLConnection2->Open();
    schema::upgradeDatabase(*SQLConnection2, schema::DatabaseKind::Config);
}

void TDM::OrdenarDataSet(ClientDataset& dataset, const QString& fields, IndexOptions options) {
    const std::vector<IndexDef>& indexes = dataset.IndexDefs();
    for (const IndexDef& index : indexes) {
        // The field list is compared as an exact, case-sensitive string, so "A;B" and "a;b" lead
        // to two separate indexes.
        if (index.fields == fields && index.options == options) {
            dataset.setIndexName(index.name);
            return;
        }
    }
    // Candidate names start one past the current count. With three indexes, Index4 is tried first,
    // then Index5, and so on while a name is taken; names are compared without regard to case.
    int number = static_cast<int>(indexes.size()) + 1;
    auto taken = [&](const QString& name) {
        for (const IndexDef& index : dataset.IndexDefs()) {
            if (index.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    // A name given to another index elsewhere is not reused.
    while (taken(QStringLiteral("Index%1").arg(number))) ++number;
    const QString name = QStringLiteral("Index%1").arg(number);
    dataset.AddIndex(name, fields, options);
    // The new index is selected at once, as an existing one is above.
    dataset.setIndexName(name);
}
