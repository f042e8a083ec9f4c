#pragma once
// The text form of client-side filters: comparisons of fields with quoted
// texts and numbers ("TIPO = 'ENTRADA'", "UPPER(NOME) LIKE UPPER('%JO%')"),
// joined by AND, OR, NOT and parentheses. A quote inside a text is doubled.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/data/FieldDef.h"

class FilterExpression {
  public:
    struct Node;
    // fieldIndexOf returns -1 for an unknown name; fieldTypeOf gives the type of an index.
    // Raises DatabaseError on a text it cannot read.
    static std::unique_ptr<FilterExpression> parse(
        const QString& text, const std::function<int(const QString&)>& fieldIndexOf,
        const std::function<FieldType(int)>& fieldTypeOf);
    ~FilterExpression();

    bool matches(const std::function<QVariant(int)>& valueOf) const;

    // '%' any run, '_' one character; case-sensitive.
    static bool like(const QString& text, const QString& pattern);

  private:
    FilterExpression() = default;
    std::unique_ptr<Node> root_;
};
