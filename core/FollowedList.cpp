#include "core/FollowedList.h"

#include <algorithm>
#include <optional>

#include "core/ChangeLog.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"

namespace {

// Rows read at once when the list is read whole: a screen and some ahead.
constexpr int kFirstRows = 200;
// Beyond this many changed codes the list is read whole.
constexpr qsizetype kMostCodesReadAgain = 5000;

}  // namespace

FollowedList::FollowedList(ClientDataset& list, Connection& connection, QString order,
                           std::vector<Follow> follows)
    : list_(list),
      connection_(connection),
      order_(std::move(order)),
      follows_(std::move(follows)) {}

bool FollowedList::sameAsLastRead() const {
    return list_.Active() && horizon_ >= 0 && list_.CommandText() == lastCommand_ &&
           list_.Params().values() == lastParams_;
}

void FollowedList::read() {
    if (!sameAsLastRead() || !readSince({}))
        readWhole();
}

void FollowedList::readWhole() {
    const qint64 horizon = changelog::horizonNow(connection_);
    lastCommand_ = list_.CommandText();
    lastParams_ = list_.Params().values();
    list_.Close();
    list_.setIndexFieldNames(order_);
    list_.OpenStreaming(kFirstRows);
    horizon_ = horizon;
}

void FollowedList::readChanged(const QList<qint64>& codes) {
    if (sameAsLastRead() && readSince(codes))
        return;
    const QString keyColumn = follows_.front().column;
    const qint64 code = list_.IsEmpty() ? 0 : list_.FieldByName(keyColumn).AsInteger();
    const int recNo = list_.RecNo();
    readWhole();
    list_.LocateOrNear(keyColumn, code, recNo);
}

// The horizon is taken before the log is read: whatever commits after that
// read comes from a transaction the next read will look at.
bool FollowedList::readSince(const QList<qint64>& codes) {
    const qint64 horizon = changelog::horizonNow(connection_);
    std::optional<QHash<QString, QList<qint64>>> changed =
        changelog::codesChangedSince(connection_, horizon_);
    if (!changed)
        return false;
    (*changed)[follows_.front().table] << codes;
    qsizetype count = 0;
    for (const Follow& follow : follows_) count += changed->value(follow.table).size();
    if (count > kMostCodesReadAgain)
        return false;
    for (const Follow& follow : follows_) {
        QList<qint64> values = changed->value(follow.table);
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        list_.RefreshRowsWhere(follow.column, values);
    }
    horizon_ = horizon;
    return true;
}
