// What a refused apply did not store, told to the person when the connection
// was lost: the rows and the values typed, so that nothing is lost silently.
#include <QStringList>

#include "platform/data/ClientDataset.h"
#include "platform/data/ClientDatasetPrivate.h"
#include "platform/data/DatabaseError.h"
#include "platform/sys/FormatSettings.h"

namespace {

// Long texts are cut: the list is read in a message box.
constexpr int kLongestValue = 60;

// Byte arrays show only a placeholder word, never their contents. Other non-text values go through
// VariantToStr. Texts have their whitespace simplified and are cut at kLongestValue characters
// with an ellipsis added: a 75-character note shows its first 60 characters and "…".
QString shownValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(arquivo)");
    if (value.typeId() != QMetaType::QString)
        return VariantToStr(value);
    const QString text = value.toString().simplified();
    return text.size() > kLongestValue ? text.left(kLongestValue) + QStringLiteral("…") : text;
}

}  // namespace

// Builds one line per pending row that still has a change-log entry; rows without one are skipped.
// When no line is left the result is empty, so a caller adds nothing to its message. Otherwise
// `heading` gets tableName as %1 and the lines follow it.
QString ClientDataset::Private::describeUnsaved(const std::vector<int>& pendingRows,
                                                const QString& heading) {
    QStringList lines;
    for (int row : pendingRows) {
        const auto entry = log.find(row);
        if (entry == log.end())
            continue;
        const bool inserted = entry->second.kind == Change::Inserted;
        QStringList key;
        // Inserted rows have no stored original, so their current key is shown. Modified and
        // deleted rows show the key as it was stored, which is how the database would find them.
        const QVariantList keyValues = keyValuesOf(row, !inserted);
        // Bounded by both lists, so a key list shorter than keyFieldIndexes never reads past its
        // end.
        for (size_t i = 0; i < keyFieldIndexes.size() && i < size_t(keyValues.size()); ++i)
            key << fields[keyFieldIndexes[i]]->FieldName() + QStringLiteral(" ") +
                       shownValue(keyValues[int(i)]);
        QString line = entry->second.kind == Change::Deleted ? QStringLiteral("- exclusão")
                       : inserted                            ? QStringLiteral("- inclusão")
                                                             : QStringLiteral("- alteração");
        line += QStringLiteral(" do registro ") + key.join(QStringLiteral(", "));
        QStringList values;
        // Deleted rows list no values. Lookup fields (columnOf -1) have no column of their own and
        // are left out.
        for (size_t f = 0; f < fields.size() && entry->second.kind != Change::Deleted; ++f) {
            if (columnOf[f] < 0)
                continue;
            // For an insertion every non-null column counts as typed. For other changes only
            // fields flagged in `changed` count; the size check covers a flag list shorter than
            // the field list.
            const bool typed = inserted
                                   ? !rows.isNull(row, columnOf[f])
                                   : f < entry->second.changed.size() && entry->second.changed[f];
            if (typed)
                values << fields[f]->FieldName() + QStringLiteral(": ") +
                              shownValue(valueIn(row, int(f)));
        }
        if (!values.isEmpty())
            line += QStringLiteral(" (") + values.join(QStringLiteral("; ")) + QStringLiteral(")");
        lines << line;
    }
    if (lines.isEmpty())
        return {};
    return QString(heading).arg(tableName) + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

DatabaseError ClientDataset::Private::lostWhileApplying(const DatabaseError& lost,
                                                        const std::vector<int>& pendingRows) {
    // When the commit's answer was what got lost, the heading asks the person to check the table
    // instead of stating that nothing was stored.
    const bool unknown = lost.workStored() == DatabaseError::WorkStored::Unknown;
    const QString rows =
        describeUnsaved(pendingRows, unknown ? QStringLiteral("Confira em %1:")
                                             : QStringLiteral("Não foi gravado em %1:"));
    const QString addition = rows.isEmpty() ? QString() : QStringLiteral("\n\n") + rows;
    // The unknown case keeps the lost error's codes and detail. The other builds a fresh
    // not-stored error, and the row lines survive as its addition.
    return unknown ? DatabaseError::storedUnknown(lost, addition)
                   : DatabaseError::notStored(addition);
}
