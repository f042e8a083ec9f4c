/*
 * Runs a product search as a chain of predicate filters on the dataset: the filter is cleared,
 * each step installs its own predicate, and the first one that leaves rows stays in place. The two
 * cascades are built once as function statics and shared by reference.
 */
#include "core/ProductSearch.h"

#include <functional>

#include "core/CodeRules.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Field.h"

namespace {

using FieldTest = std::function<bool(const Field&)>;

void switchFilterOff(ClientDataset& produtos) {
    produtos.setFiltered(false);
    produtos.setFilterPredicate({});
}

// Leaves the filter on `column` in place and tells whether it shows a row.
bool filterBy(ClientDataset& produtos, const QString& column, FieldTest test) {
    // The text filter is emptied so that the predicate alone selects rows; the predicate reaches
    // FieldByName through a const_cast because it receives the dataset as const.
    produtos.setFilter(QString());
    produtos.setFilterPredicate([column, test = std::move(test)](const ClientDataset& rows) {
        return test(const_cast<ClientDataset&>(rows).FieldByName(column));
    });
    produtos.setFiltered(true);
    return !produtos.IsEmpty();
}

bool readNumber(const QString& text, SearchNumber number, qint64& value) {
    if (number == SearchNumber::Digits && !IsNumeric(text))
        return false;
    bool ok = false;
    // toLongLong also fails on overflow, so a very long run of digits never reaches the code step.
    value = text.toLongLong(&ok);
    return ok;
}

FieldTest testFor(SearchMatch match, const QString& text, qint64 code) {
    switch (match) {
        case SearchMatch::Contains:
            return [text](const Field& field) { return field.AsString().contains(text); };
        case SearchMatch::Equals:
            return [text](const Field& field) { return field.AsString() == text; };
        case SearchMatch::Code:
            break;
    }
    // The Code case falls through to here; a null code never matches.
    return [code](const Field& field) { return !field.IsNull() && field.AsInteger() == code; };
}

}  // namespace

const ProductSearchCascade& productListSearch() {
    static const ProductSearchCascade cascade{
        {{QStringLiteral("REFERENCIA"), SearchMatch::Contains},
         {QStringLiteral("CODIGOBARRAS"), SearchMatch::Equals},
         {QStringLiteral("CODIGO"), SearchMatch::Code},
         {QStringLiteral("DESCRICAO"), SearchMatch::Contains},
         {QStringLiteral("POS_PRATELEIRA"), SearchMatch::Contains}},
        SearchNumber::Digits,
        SearchNotFound::ShowAll};
    return cascade;
}

const ProductSearchCascade& thermalLabelSearch() {
    static const ProductSearchCascade cascade{
        {{QStringLiteral("DESCRICAO"), SearchMatch::Contains},
         {QStringLiteral("CODIGOBARRAS"), SearchMatch::Equals},
         {QStringLiteral("REFERENCIA"), SearchMatch::Contains},
         {QStringLiteral("CODIGO"), SearchMatch::Code}},
        SearchNumber::WholeNumber,
        SearchNotFound::ShowAllAfterCodeStep};
    return cascade;
}

bool applyProductSearch(ClientDataset& produtos, const ProductSearchCascade& cascade,
                        const QString& text) {
    // Clearing first stops the previous search's filter from surviving an empty text.
    switchFilterOff(produtos);
    if (text.isEmpty())
        return false;
    qint64 code = 0;
    const bool isNumber = readNumber(text, cascade.number, code);
    bool codeStepRan = false;
    for (const ProductSearchStep& step : cascade.steps) {
        if (step.match == SearchMatch::Code && !isNumber)
            continue;
        codeStepRan = codeStepRan || step.match == SearchMatch::Code;
        if (filterBy(produtos, step.column, testFor(step.match, text, code)))
            return true;
    }
    // With the thermal cascade, ABC skips the code step and keeps the empty reference filter,
    // while -5 runs the code step, finds nothing, and so every product shows.
    if (cascade.notFound == SearchNotFound::ShowAll || codeStepRan)
        switchFilterOff(produtos);
    return false;
}
