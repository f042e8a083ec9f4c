// Saving the row a person is editing without losing what was typed.
#pragma once

class ClientDataset;

// Posts the row being edited or inserted and applies the dataset's change log.
// When the database refuses (a key another row or desktop holds, a lost
// connection), the change log is put back to the stored rows as every refused
// apply does, so that nothing stays pending for a later save; then the refused
// row is back in editing (or inserting) with the values that were typed, so
// the person can mend them and save again. The error is raised.
void applyKeepingTyped(ClientDataset& dataset);
