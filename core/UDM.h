// The data module: the connections to the main database and to the desktop's
// configuration database, one dataset chain per table (client dataset TB + X
// and data source DS + X, X being the chain key of the table list), the code
// queries of the cash book, and the client-side ordering.
#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseString.h"
#include "platform/data/Query.h"

// Every chain key of the table list, main database first, then CONFIG.GDB.
#define VX_DM_MAIN_CHAINS(X) \
    X(CLIENTE)               \
    X(FORNECEDOR)            \
    X(PRODUTOS)              \
    X(GRUPO)                 \
    X(SUBGRUPO)              \
    X(ITEM_MAT_PROD)         \
    X(CENTRO)                \
    X(EMPRESA)               \
    X(VENDEDOR)              \
    X(TRANSPORTADORA)        \
    X(BANCO)                 \
    X(CONTBANC)              \
    X(CONTA)                 \
    X(SETOR)                 \
    X(USUARIO)               \
    X(VERSAO)                \
    X(PARAMETROS)            \
    X(CODIGOS)               \
    X(MOVIMENTACAO)          \
    X(VENDA)                 \
    X(ITENVENDA)             \
    X(ORCAMENTO)             \
    X(ITEN_ORC)              \
    X(COMPRA)                \
    X(ITENCOMPRA)            \
    X(PEDIDOCOMPRA)          \
    X(ITEN_PED_COMPRA)       \
    X(PROMISSORIA)           \
    X(MATERIAPRIMA)          \
    X(MOV_MATERIA)           \
    X(ORDEM_PRODUCAO)        \
    X(ITEMOP)                \
    X(ITEM_MAT_OP)           \
    X(FUNC_OP)               \
    X(COMPRAMATERIA)         \
    X(ITEMCOMPRAMAT)         \
    X(TMP_ETI)               \
    X(PARAM_ETIQ_03)         \
    X(PARAM_ETIQ_04)         \
    X(CONTREC)               \
    X(CONTPAG)               \
    X(MOV_CAIXA)             \
    X(CAIXADIARIO)           \
    X(CAIXA_MES)             \
    X(MOVBANC)               \
    X(CHEQUE)                \
    X(ENCARGOS)              \
    X(PESSOAL)               \
    X(IMOBILIZADO)           \
    X(CUSTOFIXO)             \
    X(ADM_IMOB)
#define VX_DM_CONFIG_CHAINS(X) \
    X(CONFIG)                  \
    X(IDIOMA)
#define VX_DM_CHAINS(X)  \
    VX_DM_MAIN_CHAINS(X) \
    VX_DM_CONFIG_CHAINS(X)

class TDM : public QObject {
    Q_OBJECT
  public:
    // Builds the connections, chains and queries, unconnected; the creator
    // then calls DataModuleCreate, whose errors it shows (the module stays,
    // unconnected, and every later open tries the connection again).
    explicit TDM(QObject* owner = nullptr);
    ~TDM() override;

    // Main database (connection name MERIVOX) and CONFIG.GDB beside the
    // executable (CONFIGMERIVOX).
    std::unique_ptr<Connection> SQLConnection1;
    std::unique_ptr<Connection> SQLConnection2;

#define VX_DM_DECLARE_CHAIN(X)      \
    ClientDataset* TB##X = nullptr; \
    DataSource* DS##X = nullptr;
    VX_DM_CHAINS(VX_DM_DECLARE_CHAIN)
#undef VX_DM_DECLARE_CHAIN

    // "select max(codigo) from ..." of the cash book; field MAX.
    std::unique_ptr<Query> QCodMovCaixa;
    std::unique_ptr<Query> QCodCaixaDiario;
    std::unique_ptr<Query> QCodCaixaMes;

    // Connection set-up: the main database named by line 1 of
    // ConfiguracoesMERIVOX.txt (trimmed; a local path or a server line), or
    // MERIVOX.GDB beside the executable when the line is empty, and CONFIG.GDB
    // always beside the executable, both with the installation's database
    // account. Only a first run (the empty line) creates a missing main
    // database; a line naming a local database that is not there raises an
    // error naming the path. CONFIG.GDB is created whenever it is missing. A
    // backup mode left by a program killed during a backup is ended, and a
    // database made by an earlier version gets what it lacks of the table
    // list (schema::upgradeDatabase).
    // Raises DatabaseError (never with the password) or FileError.
    void DataModuleCreate();

    // Cash-book posting: adds `valor` to the day row of `data` as an entry
    // (account NATUREZA "RECEITA") or an exit ("DESPESA"; any other nature
    // leaves the sums alone) and records the movement under that day row. A
    // date without a day row gets one, whose SALDO_ANTERIOR is the SALDO_DIA
    // of the nearest earlier day row within 365 days (0 without one). One
    // database transaction: a failure leaves nothing posted. An account code
    // that does not exist posts nothing, silently. `natureza` is the caller's
    // and is not used: the account's own nature decides. The loaded rows of
    // TBCAIXADIARIO and TBMOV_CAIXA are refreshed and left on the posting.
    // `codigo`: the movement's code when the caller took it already (a cash
    // entry shows it while it is typed); 0 takes a new one.
    void atualizar_caixa(qint64 conta, const QString& documento, double valor, const QDate& data,
                         const QString& natureza, const QString& descricao, qint64 codigo = 0);

    // Takes a cash movement back: lowers its day row's sums by the movement's
    // value as the account's nature says (the reverse of atualizar_caixa) and
    // deletes the movement, in one transaction that joins the caller's. The
    // day row stays, even at zero, and no SALDO_ANTERIOR changes. A movement
    // that no longer exists, or whose day row does not, is left as it is:
    // false. The loaded rows of TBCAIXADIARIO and TBMOV_CAIXA follow.
    bool estornar_caixa(qint64 movimento);

    // Selects the index of `dataset` with exactly this field list and these
    // options, creating it ("Index" + number) when there is none.
    void OrdenarDataSet(ClientDataset& dataset, const QString& fields, IndexOptions options = {});

    // The chain of a chain key ("PRODUTOS"), or nullptr.
    ClientDataset* dataset(const QString& chain) const;
    DataSource* dataSource(const QString& chain) const;

  private:
    struct DatabaseAccount {
        QString user;
        QString password;
    };
    void buildChains();
    void linkDetails();
    // Returns the main database's string.
    QString openMainDatabase(const DatabaseString& configured, const QString& folder,
                             const DatabaseAccount& account);
    void openConfigDatabase(const QString& database, const QString& mainDatabase,
                            const DatabaseAccount& account);
};

extern TDM* DM;

// The executable's folder (ending in "/") until DataModuleCreate replaces it
// with the database named by the configuration file.
extern QString DiretorioSistema;

// "host:/path" (localhost included) names a database on a server; anything
// else is a file of this desktop, opened by the embedded engine.
bool isLocalDatabase(const QString& database);
