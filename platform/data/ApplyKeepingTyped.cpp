#include "platform/data/ApplyKeepingTyped.h"

#include <QVariant>
#include <vector>

#include "platform/data/ClientDataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Transaction.h"

namespace {

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

std::vector<QVariant> typedValues(ClientDataset& dataset) {
    std::vector<QVariant> values;
    for (int i = 0; i < dataset.FieldCount(); ++i) values.push_back(dataset.Fields(i).Value());
    return values;
}

// Puts the typed values back into the current row, in edit (or insert) state.
void restoreTyped(ClientDataset& dataset, const std::vector<QVariant>& typed, bool inserting) {
    if (inserting)
        dataset.Append();
    else
        dataset.Edit();
    for (int i = 0; i < dataset.FieldCount(); ++i) {
        Field& field = dataset.Fields(i);
        if (!field.ReadOnly() && !sameValue(field.Value(), typed[size_t(i)]))
            field.setValue(typed[size_t(i)]);
    }
}

}  // namespace

void applyKeepingTyped(ClientDataset& dataset) {
    const DatasetState state = dataset.State();
    const bool editing = state == DatasetState::Edit || state == DatasetState::Insert;
    const std::vector<QVariant> typed = editing ? typedValues(dataset) : std::vector<QVariant>();
    try {
        dataset.ApplyUpdates(0);
    } catch (...) {
        // A row the post refused is still being edited as it was typed.
        if (editing && dataset.State() == DatasetState::Browse)
            restoreTyped(dataset, typed, state == DatasetState::Insert);
        throw;
    }
}

namespace {

// The key of the row being edited, as typed (the row's own key: it is not typed).
QVariantList keyOf(ClientDataset& dataset, const std::vector<QVariant>& typed) {
    QVariantList key;
    for (const QString& name : dataset.KeyFields().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        key << typed[size_t(dataset.FieldByName(name).Index())];
    return key;
}

// The row being edited is in editing again with what was typed, after an
// operation that failed read the rows again; false when its stored row is gone.
bool editAgain(ClientDataset& dataset, const std::vector<QVariant>& typed, bool inserting) {
    if (dataset.State() != DatasetState::Browse)
        return true;
    if (!inserting) {
        const QVariantList key = keyOf(dataset, typed);
        if (key.isEmpty() || !dataset.Locate(dataset.KeyFields(), key))
            return false;
    }
    restoreTyped(dataset, typed, inserting);
    return true;
}

}  // namespace

// A rolled-back attempt reads the dataset's rows again, which drops the row
// being edited: each new attempt, and the failure in the end, put it back in
// editing with what was typed, on the row of its key.
void applyKeepingTyped(ClientDataset& dataset, const std::function<void()>& alsoWrite) {
    applyKeepingTyped(dataset, {}, alsoWrite);
}

void applyKeepingTyped(ClientDataset& dataset, const std::function<void()>& beforeApply,
                       const std::function<void()>& alsoWrite) {
    const DatasetState state = dataset.State();
    const bool inserting = state == DatasetState::Insert;
    const bool editing = state == DatasetState::Edit || inserting;
    const std::vector<QVariant> typed = editing ? typedValues(dataset) : std::vector<QVariant>();
    try {
        runOperation(*dataset.connection(), [&] {
            if (editing && !editAgain(dataset, typed, inserting))
                throw DatabaseError(
                    QStringLiteral("Registro não encontrado ou alterado por outro usuário"));
            if (beforeApply)
                beforeApply();
            dataset.ApplyUpdates(0);
            if (alsoWrite)
                alsoWrite();
        });
    } catch (...) {
        if (editing)
            editAgain(dataset, typed, inserting);
        throw;
    }
}
