// Saving the row a person is editing without losing what was typed.
#pragma once

#include <functional>

class ClientDataset;

// Posts the row being edited or inserted and applies the dataset's change log.
// When the database refuses (a key another row or desktop holds, a lost
// connection), the change log is put back to the stored rows as every refused
// apply does, so that nothing stays pending for a later save; then the refused
// row is back in editing (or inserting) with the values that were typed, so
// the person can mend them and save again. The error is raised.
void applyKeepingTyped(ClientDataset& dataset);

// The same, with what the save also writes (a relative change of a stock the
// row carries): the row is applied and `alsoWrite` runs in one operation
// (runOperation on the dataset's connection). On any failure nothing of
// either is stored, and the row is back in editing with the values typed.
void applyKeepingTyped(ClientDataset& dataset, const std::function<void()>& alsoWrite);

// The same, with what must be read in that operation before the row is applied
// (the stored values a relative change takes back): `beforeApply` runs first
// in the operation, then the row is applied and `alsoWrite` runs.
void applyKeepingTyped(ClientDataset& dataset, const std::function<void()>& beforeApply,
                       const std::function<void()>& alsoWrite);
