#pragma once
// Reading again what a committed operation stored, and what the person is
// told of it.
//
// Once an operation is committed its work is stored, whatever happens next.
// The loaded rows and the window's list are then read again, and the
// connection may be found lost right then (the network fell just after the
// commit): that is no failure of the operation, and the person must not read
// that nothing was saved. The reading waits for the connection to open again
// (the next statement of any operation opens it) and runs then; meanwhile
// the person is told the operation's success as usual, with a note that the
// list could not be read again and will be read when the connection returns.
//
// Every window that stores through runOperation and reads again afterwards
// does so through these functions, and ends its success message with
// storedMessage; a handler that said nothing of such a reading has the note
// shown when it ends (runHandler).
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

class ClientDataset;
class Connection;

// Runs `read` on `connection` now. When it finds the connection lost, keeps
// it to run again once the connection is open again, on `context`'s thread
// and only while `context` lives, and returns false. Other errors propagate.
bool readAgainAfterCommit(Connection& connection, QObject& context, std::function<void()> read);

// The rows of these keys of a loaded dataset show what is stored now (a
// deleted row leaves it), read now or when the connection returns; a dataset
// that is absent or closed is left alone. Returns whether they were read now.
bool showStoredRows(ClientDataset* dataset, const QVariantList& keys);
bool showStoredRows(ClientDataset* dataset, const std::vector<qint64>& codes);
bool showStoredRow(ClientDataset* dataset, const QVariant& key);

// `success` as the operation tells it, followed by the note when something it
// stored waits to be read again; the note is then told.
QString storedMessage(const QString& success);
// The note alone when readings wait that no message has told yet (told from
// now on); empty otherwise.
QString untoldNotReadAgainNote();

// Layer internals: the connection is open again and runs what waited for it;
// a connection going away forgets what waited for it.
void connectionOpenedAgain(Connection& connection);
void connectionGone(Connection& connection);
