// A window's list that follows the database. Its first read streams the rows
// (the first screen at once, the rest in turns of the event loop); after that,
// a read with the same command text and parameters, and the read after a write
// of this desktop, take only the rows changed since the last read, by this
// desktop or another (the change log), so that settling one title among a
// hundred thousand reads that title. The rows shown are those a whole read
// would show, in the same order: the list's dataset keeps the order of its
// command text (`order` gives it as an index, ending in the key).
//
// When the log cannot tell (pruned past the last read, or not in the
// database) or too many rows changed, the list is read whole again, with the
// cursor on the same row when it is still listed.
#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <vector>

class ClientDataset;
class Connection;

class FollowedList {
  public:
    // A followed table and the list's integer column that holds its code
    // ({"TCONTREC", "CODIGO"}; the party's {"TCLIENTE", "CLIENTE"}).
    struct Follow {
        QString table;
        QString column;
    };

    // `order`: the index (fields) the command text orders by.
    FollowedList(ClientDataset& list, Connection& connection, QString order,
                 std::vector<Follow> follows);

    // Reads the list for the dataset's command text and parameters as they
    // are now: whole when they differ from the last read's, else what changed.
    void read();
    // After a write of this desktop: the rows of these codes of the first
    // followed table, and whatever changed meanwhile. The cursor stays on its
    // row, or on the row now in its place when it is gone.
    void readChanged(const QList<qint64>& codes);

  private:
    bool sameAsLastRead() const;
    void readWhole();
    bool readSince(const QList<qint64>& codes);

    ClientDataset& list_;
    Connection& connection_;
    QString order_;
    std::vector<Follow> follows_;
    QString lastCommand_;
    QVariantMap lastParams_;
    qint64 horizon_ = -1;
};
