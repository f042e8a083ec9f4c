#include "platform/data/ApplyKeepingTyped.h"

#include <QVariant>
#include <vector>

#include "platform/data/ClientDataset.h"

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
