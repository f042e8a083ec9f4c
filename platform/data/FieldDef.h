#pragma once
// Description of one persistent field of a client dataset: the subset and order
// of the columns a dataset carries, with the client side's sizes and display
// settings, and the lookup fields that show a value of another dataset.
#include <QString>

class ClientDataset;

enum class FieldType { Integer, Float, Date, Time, DateTime, String, Memo, Blob };

struct FieldDef {
    QString name{};
    FieldType type = FieldType::String;
    int size = 0;  // characters of a String field (typing is limited to it); 0 otherwise
    bool required = false;
    bool key = false;  // locates the stored row on apply
    bool readOnly = false;
    QString displayLabel{};
    QString displayFormat{};  // FormatFloat / FormatDateTime picture
    QString editMask{};
    bool currency = false;  // money display

    // Lookup field: shows lookupResultField of the row of lookupDataset whose
    // lookupKeyFields equal this dataset's keyFields ("A;B" lists). Not stored.
    bool lookup = false;
    ClientDataset* lookupDataset = nullptr;  // may be set later: Field::setLookupDataset
    QString lookupKeyFields{};
    QString lookupResultField{};
    QString keyFields{};
};
