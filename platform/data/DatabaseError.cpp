/*
 * Turns engine status vectors into DatabaseError values with messages in Portuguese for the
 * person. fromEngine asks engineErrorMessage for a message matched on the status codes, and errors
 * while opening are worded by openingMessage. When a message is found the engine's own text moves
 * to the detail; when none is found that text is the message. Static helpers classify engine codes
 * as duplicate keys, concurrent changes or a lost connection. A lost-connection error can be
 * reworded into a not-stored or stored-unknown error that records WorkStored and keeps the text
 * that followed the loss.
 */
#include "platform/data/DatabaseError.h"

#include <ibase.h>

#include <algorithm>
#include <initializer_list>

namespace {

bool oneOf(long code, std::initializer_list<long> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Searches every code in the status, not only the primary one.
bool holdsAny(const EngineStatus& status, std::initializer_list<long> wanted) {
    return std::any_of(status.codes.begin(), status.codes.end(), [&wanted](long code) {
        return std::find(wanted.begin(), wanted.end(), code) != wanted.end();
    });
}

// A file of another on-disk structure than the engine's: the engine names
// the structure it found, then the one it reads (major and minor each). A
// file of Debian 12's Firebird 3 is carried to Debian 13's Firebird 4 by a
// script of the installation; a file of a newer engine opens only there.
QString otherStructureMessage(const EngineStatus& status, const QString& banco) {
    // With fewer than four numbers there is nothing to name, and the empty result makes fromEngine
    // fall back to the engine's text.
    if (status.numbers.size() < 4)
        return QString();
    const QString found = QStringLiteral("%1.%2").arg(status.numbers[0]).arg(status.numbers[1]);
    const QString read = QStringLiteral("%1.%2").arg(status.numbers[2]).arg(status.numbers[3]);
    // Only the major numbers decide. A found 12.0 with a read 13.0 takes the older-file branch.
    // Equal majors, such as 13.0 against 13.1, take the newer-file branch whatever the minors are.
    if (status.numbers[0] < status.numbers[2])
        return QStringLiteral(
                   "O banco de dados %1 foi gravado por uma versão anterior do Firebird (formato "
                   "%2), que a deste computador (formato %3) não abre; nada foi alterado nele. "
                   "Para trazê-lo para esta versão, feche o sistema e execute, na pasta do "
                   "Vertexa, scripts/carry-database-to-firebird4.sh com o caminho do arquivo "
                   "(veja no README a seção \"A shop moving from Debian 12 to Debian 13\").")
            .arg(banco, found, read);
    return QStringLiteral(
               "O banco de dados %1 foi gravado por uma versão mais nova do Firebird (formato %2), "
               "que a deste computador (formato %3) não abre; nada foi alterado nele. Abra-o num "
               "computador com a versão do Firebird que o gravou.")
        .arg(banco, found, read);
}

// The database is named: a moved folder or an unmounted disk shows at once.
QString openingMessage(const EngineStatus& status) {
    const QString banco = QLatin1Char('"') + status.database + QLatin1Char('"');
    // A server going down may also refuse the connection half-way.
    if (holdsAny(status, {isc_network_error, isc_unavailable, isc_connect_reject}) ||
        DatabaseError::isConnectionLostCode(status.primaryCode))
        return QStringLiteral(
                   "Não foi possível conectar ao banco de dados %1: o servidor não respondeu. "
                   "Verifique se o computador do servidor está ligado e na rede, e se o endereço "
                   "do banco de dados em ConfiguracoesMERIVOX.txt está certo.")
            .arg(banco);
    if (holdsAny(status, {isc_login}))
        return QStringLiteral(
                   "O servidor do banco de dados recusou a conta configurada nesta instalação para "
                   "%1. Verifique o usuário e a senha do banco de dados nas configurações da "
                   "instalação (Vertexa.ini).")
            .arg(banco);
    // The file is there and readable: another program's engine has it locked.
    if (holdsAny(status, {isc_already_opened}))
        return QStringLiteral(
                   "O banco de dados %1 está aberto por outro programa deste computador (o "
                   "sistema ou o seu atualizador). Feche esse programa e tente novamente.")
            .arg(banco);
    if (holdsAny(status, {isc_io_error}))
        return QStringLiteral(
                   "Não foi possível abrir o arquivo do banco de dados %1. Verifique se o caminho "
                   "em ConfiguracoesMERIVOX.txt está certo e se o arquivo existe e pode ser lido.")
            .arg(banco);
    if (holdsAny(status, {isc_wrong_ods}))
        return otherStructureMessage(status, banco);
    if (holdsAny(status, {isc_bad_db_format}))
        return QStringLiteral(
                   "O arquivo %1 não é um banco de dados do sistema. Verifique o caminho do banco "
                   "de dados em ConfiguracoesMERIVOX.txt.")
            .arg(banco);
    // No case matched: fromEngine then uses the engine's text unchanged.
    return QString();
}

}  // namespace

DatabaseError::DatabaseError(const QString& message, int sqlCode, long engineCode,
                             const QString& detail)
    : std::runtime_error(message.toUtf8().toStdString()),
      sqlCode_(sqlCode),
      engineCode_(engineCode),
      detail_(detail) {}

DatabaseError DatabaseError::fromEngine(const EngineStatus& status) {
    const QString message = engineErrorMessage(status);
    DatabaseError error =
        message.isEmpty() ? DatabaseError(status.text, status.sqlCode, status.primaryCode)
                          : DatabaseError(message, status.sqlCode, status.primaryCode, status.text);
    // Set only for failures while opening that hold the already-opened code.
    error.databaseInUse_ = status.opening && holdsAny(status, {isc_already_opened});
    return error;
}

// The pattern takes the label as %1. The pattern and field name are kept beside the built message.
FieldError::FieldError(const QString& pattern, const QString& fieldName, const QString& label)
    : DatabaseError(QString(pattern).arg(label)), pattern_(pattern), fieldName_(fieldName) {}

bool DatabaseError::isDuplicateKey() const {
    // Compares the primary engine code only, not the whole status vector.
    return engineCode_ == isc_unique_key_violation || engineCode_ == isc_no_dup;
}

bool DatabaseError::isConcurrentChangeCode(long engineCode) {
    return oneOf(engineCode,
                 {isc_deadlock, isc_update_conflict, isc_lock_conflict, isc_lock_timeout});
}

bool DatabaseError::isConnectionLostCode(long engineCode) {
    return oneOf(engineCode,
                 {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
                  isc_conn_lost, isc_att_shutdown, isc_shutdown, isc_shutinprog});
}

bool DatabaseError::isConcurrentChange() const {
    return isConcurrentChangeCode(engineCode_);
}

bool DatabaseError::isConnectionLost() const {
    return isConnectionLostCode(engineCode_);
}

DatabaseError::DatabaseError(const DatabaseError& lost, WorkStored stored, const QString& message)
    : DatabaseError(message, lost.sqlCode_, lost.engineCode_ ? lost.engineCode_ : isc_network_error,
                    lost.detail_) {
    workStored_ = stored;
}

namespace {

// What an error of a lost connection adds after the loss itself (the rows
// that were being stored), so that it survives the rewording.
QString additionAfterLoss(const DatabaseError& lost) {
    // Strips whichever of the two loss messages the text starts with and keeps the rest. A message
    // of connectionLostMessage() followed by "\n\n" and row lines returns the "\n\n" and the
    // lines. Any other text yields nothing.
    const QString message = lost.message();
    for (const QString& loss :
         {DatabaseError::connectionLostMessage(), DatabaseError::notStoredMessage()}) {
        if (message.startsWith(loss))
            return message.mid(loss.size());
    }
    return QString();
}

}  // namespace

DatabaseError DatabaseError::notStored(const DatabaseError& lost) {
    // An error already marked No or Unknown comes back unchanged, so a stored-unknown error is
    // never turned into a not-stored one.
    if (lost.workStored_ != WorkStored::Unsaid)
        return lost;
    return DatabaseError(lost, WorkStored::No, notStoredMessage() + additionAfterLoss(lost));
}

DatabaseError DatabaseError::notStored(const QString& addition) {
    // Starts from a plain lost-connection error carrying the addition. The rewording then finds
    // the addition again after the loss message and keeps it.
    return notStored(DatabaseError(connectionLostMessage() + addition, 0, isc_network_error));
}

DatabaseError DatabaseError::storedUnknown(const DatabaseError& lost, const QString& addition) {
    // Does not look at the lost error's WorkStored. The addition comes from the caller, not from
    // the lost message.
    return DatabaseError(lost, WorkStored::Unknown, storedUnknownMessage() + addition);
}

QString DatabaseError::connectionLostMessage() {
    return QStringLiteral(
        "A conexão com o banco de dados foi perdida (o servidor foi desligado ou a rede caiu). "
        "A próxima operação conectará de novo.");
}

QString DatabaseError::notStoredMessage() {
    return QStringLiteral(
        "A conexão com o banco de dados foi perdida (o servidor foi desligado ou a rede caiu). "
        "O que estava sendo gravado não foi salvo. A próxima operação conectará de novo.");
}

QString DatabaseError::storedUnknownMessage() {
    return QStringLiteral(
        "A conexão com o banco de dados foi perdida (o servidor foi desligado ou a rede caiu) "
        "no momento em que a operação era gravada, e não se sabe se ela foi gravada. Quando a "
        "conexão voltar, confira se ela foi gravada (atualize a lista ou abra a consulta) antes "
        "de fazê-la de novo. A próxima operação conectará de novo.");
}

QString DatabaseError::notReadAgainNote() {
    return QStringLiteral(
        "A conexão com o banco de dados caiu logo depois da gravação: o que foi gravado está "
        "salvo, mas a lista não pôde ser lida de novo. Ela será lida quando a conexão voltar.");
}

QString engineErrorMessage(const EngineStatus& status) {
    // Errors while opening get only openingMessage's wording, even when it is empty; the cases
    // below are never tried for them.
    if (status.opening)
        return openingMessage(status);
    // The connection loss is judged by the primary code alone. The later cases match any code in
    // the status, and the first match wins: a status with both a duplicate-key code and an update
    // conflict gets the duplicate message.
    if (DatabaseError::isConnectionLostCode(status.primaryCode))
        return DatabaseError::connectionLostMessage();
    if (holdsAny(status, {isc_unique_key_violation, isc_no_dup}))
        return QStringLiteral(
            "Este código ou valor já está cadastrado em outro registro. Informe outro e salve "
            "novamente.");
    if (holdsAny(status, {isc_update_conflict, isc_deadlock, isc_lock_conflict, isc_lock_timeout,
                          isc_concurrent_transaction}))
        return QStringLiteral(
            "Este registro estava sendo alterado em outro computador ao mesmo tempo, e esta "
            "alteração não foi gravada. Aguarde um instante e tente novamente.");
    if (holdsAny(status, {isc_transliteration_failed, isc_malformed_string}))
        return QStringLiteral(
            "O texto tem um caractere que o banco de dados não consegue guardar (um emoji ou "
            "outro símbolo especial). Retire esse caractere e tente novamente.");
    if (holdsAny(status, {isc_string_truncation}))
        return QStringLiteral(
            "Um texto é mais longo do que o campo aceita. Encurte-o e tente novamente.");
    if (holdsAny(status, {isc_numeric_out_of_range, isc_exception_integer_overflow,
                          isc_exception_float_overflow, isc_arith_except}))
        return QStringLiteral(
            "Um número é grande demais para o campo que o guarda, e nada foi gravado. Confira "
            "os valores digitados e tente novamente.");
    if (holdsAny(status, {isc_no_priv}))
        return QStringLiteral(
            "A conta do banco de dados não tem permissão para esta operação. Peça ao "
            "administrador do sistema que revise as permissões do banco de dados.");
    // An empty result leaves the engine's text as the message.
    return QString();
}
