// The search box of the product lists: the typed text tried against one
// column after another, the first step that finds a product staying as the
// list's filter. The text is held as a value and compared as typed (the boxes
// are upper case): a quote, "%" or "_" is only a character, never part of a
// filter expression.
#pragma once

#include <QString>
#include <vector>

class ClientDataset;

// How one step compares the typed text with its column.
enum class SearchMatch {
    Contains,  // the column holds the text somewhere
    Equals,    // the column is the text
    Code,      // the integer column is the number typed (only tried for a number)
};

struct ProductSearchStep {
    QString column;
    SearchMatch match;
};

// What counts as a number for a `Code` step.
enum class SearchNumber {
    Digits,       // digits alone
    WholeNumber,  // any text that converts to a whole number (a sign allowed)
};

// What the list shows when no step finds a product.
enum class SearchNotFound {
    ShowAll,               // every product
    ShowAllAfterCodeStep,  // every product when the code step ran; otherwise
                           // the last step's (empty) result stays
};

struct ProductSearchCascade {
    std::vector<ProductSearchStep> steps;
    SearchNumber number;
    SearchNotFound notFound;
};

// The product window's and the price-label window's cascade: reference,
// barcode, code (digits alone), description, shelf position; nothing found
// shows every product.
const ProductSearchCascade& productListSearch();
// The thermal label window's: description, barcode, reference, code (a whole
// number); a text that is no number and matches nothing leaves the list empty.
const ProductSearchCascade& thermalLabelSearch();

// Filters `produtos` by the cascade for `text`; an empty text switches the
// filter off. Returns whether a step found a product.
bool applyProductSearch(ClientDataset& produtos, const ProductSearchCascade& cascade,
                        const QString& text);
