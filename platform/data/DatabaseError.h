#pragma once
// The error every database operation raises: a message a person can act on,
// its SQL code and its primary error code. The engine's errors that people
// meet (a code or value already taken, a row changed on another desktop at the
// same time, a character the database cannot store, no permission, a database
// that cannot be reached) are said in Portuguese, the engine's own text kept
// as the detail; other engine errors keep the engine's text. Messages never
// carry a password.
#include <QString>
#include <stdexcept>
#include <vector>

// What the engine reported about one failed call.
struct EngineStatus {
    QString text;  // the engine's own message
    int sqlCode = 0;
    long primaryCode = 0;       // the code the error is known by (isc_*)
    std::vector<long> codes;    // every code of the status, the primary first
    bool opening = false;       // the call attached to a database
    QString database;           // when opening: the database string (never a password)
    std::vector<long> numbers;  // the numbers the engine's message names, in order
};

class DatabaseError : public std::runtime_error {
  public:
    explicit DatabaseError(const QString& message, int sqlCode = 0, long engineCode = 0,
                           const QString& detail = QString());
    // The error of a failed engine call, in Portuguese where people meet it.
    static DatabaseError fromEngine(const EngineStatus& status);

    QString message() const { return QString::fromUtf8(what()); }
    // The engine's own text when the message is ours; empty otherwise.
    QString detail() const { return detail_; }
    int sqlCode() const { return sqlCode_; }
    // Primary error code of the engine (isc_* code), 0 for errors of this layer.
    long engineCode() const { return engineCode_; }
    // True when the database refused a row because its key (or a unique index) already exists.
    bool isDuplicateKey() const;
    // True when another transaction held or changed the same row (update
    // conflict, deadlock, lock conflict or lock time-out): the same work run
    // again from its start may succeed.
    bool isConcurrentChange() const;
    // True when the attachment itself is gone (network failure, server or
    // database shut down): nothing more goes through it until it is opened again.
    bool isConnectionLost() const;
    // True when a local database could not be opened because another program
    // of this computer holds it open (the embedded engine lets one program in).
    bool isDatabaseInUse() const { return databaseInUse_; }

    static bool isConcurrentChangeCode(long engineCode);
    static bool isConnectionLostCode(long engineCode);

    // What a lost connection left of the work being stored. The person is
    // told "não foi salvo" only for work that never reached its commit.
    enum class WorkStored {
        Unsaid,   // nothing was being stored, or the layer cannot tell (a read)
        No,       // cut before its commit: the server dropped it
        Unknown,  // the commit was sent and its answer lost
    };
    WorkStored workStored() const { return workStored_; }
    // The same loss, said of work that never reached its commit (keeping
    // what the error adds to the message, such as the rows not stored).
    static DatabaseError notStored(const DatabaseError& lost);
    static DatabaseError notStored(const QString& addition = QString());
    // The same loss, said of a commit whose answer did not come back.
    static DatabaseError storedUnknown(const DatabaseError& lost,
                                       const QString& addition = QString());

    // What the person reads when the attachment went away: on a read, that
    // the next operation connects again; on work cut before its commit, that
    // it was not stored; on a commit whose answer was lost, that nobody knows
    // yet whether it was stored, and how to find out.
    static QString connectionLostMessage();
    static QString notStoredMessage();
    static QString storedUnknownMessage();
    // What follows a success when what it stored could not be read again.
    static QString notReadAgainNote();

  private:
    DatabaseError(const DatabaseError& lost, WorkStored stored, const QString& message);

    int sqlCode_;
    long engineCode_;
    QString detail_;
    bool databaseInUse_ = false;
    WorkStored workStored_ = WorkStored::Unsaid;
};

// A refusal about one field's value. Its message names the field by its label;
// a window that shows it names the caption of its box bound to the field
// instead (the person knows the box, not the column).
class FieldError : public DatabaseError {
  public:
    // `pattern` holds "%1" where the field is named.
    FieldError(const QString& pattern, const QString& fieldName, const QString& label);

    QString fieldName() const { return fieldName_; }
    QString messageNaming(const QString& name) const { return pattern_.arg(name); }

  private:
    QString pattern_;
    QString fieldName_;
};

// The Portuguese message of an engine error people meet, saying what to do;
// empty for the errors only a developer meets.
QString engineErrorMessage(const EngineStatus& status);
