#pragma once
// The error every database operation raises: the engine's own message, its
// SQL code and its primary error code. Messages never carry a password.
#include <QString>
#include <stdexcept>

class DatabaseError : public std::runtime_error {
  public:
    explicit DatabaseError(const QString& message, int sqlCode = 0, long engineCode = 0);

    QString message() const { return QString::fromUtf8(what()); }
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

    static bool isConcurrentChangeCode(long engineCode);
    static bool isConnectionLostCode(long engineCode);

    // What the person reads when the attachment went away in the middle of
    // the work: nothing of it was stored, and the next operation connects again.
    static QString connectionLostMessage();

  private:
    int sqlCode_;
    long engineCode_;
};
