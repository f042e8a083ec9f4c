/*
 * Parses a filter text into a tree of Node values once, then evaluates that tree against one row
 * at a time. tokenize cuts the text into names, quoted names, texts, numbers and symbols. Parser
 * then builds the tree by recursive descent, with OR binding loosest, then AND, then NOT, then one
 * comparison, then an operand. Field names are resolved to indexes and types through the callbacks
 * given to parse. Unknown names and unreadable text both raise DatabaseError at parse time, so
 * matches only asks valueOf for indexes the tree already holds.
 */
#include "platform/data/FilterExpression.h"

#include <vector>

#include "platform/data/DatabaseError.h"

// One tree node. FieldRef uses field and fieldType, Literal uses literal, and Compare uses op.
// Upper, Lower, Trim, Not and IsNull use only left, while Compare, Like, And and Or use both
// children.
struct FilterExpression::Node {
    enum Kind { FieldRef, Literal, Upper, Lower, Trim, Compare, Like, And, Or, Not, IsNull };
    Kind kind = Literal;
    QString op;  // comparison operator
    int field = -1;
    FieldType fieldType = FieldType::String;
    QVariant literal;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
};

namespace {

using Node = FilterExpression::Node;

// Text is a single-quoted literal. QuotedName is a double-quoted field name, with its quotes
// removed and doubled quotes undone. End is appended once, after the last token, so peek never
// reads past the vector.
struct Token {
    enum Kind { Name, QuotedName, Text, Number, Symbol, End };
    Kind kind = End;
    QString text;
};

// Either quote opens a run that closes at the next lone copy of the same quote, so 'D''AVILA'
// yields the text D'AVILA. A run with no closing quote raises.
std::vector<Token> tokenize(const QString& text) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    auto fail = [&text]() { throw DatabaseError(QStringLiteral("Filtro inválido: %1").arg(text)); };
    while (i < text.size()) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'' || c == u'"') {
            QString value;
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= text.size())
                    fail();
                if (text[j] == c) {
                    if (j + 1 < text.size() && text[j + 1] == c) {
                        value += c;
                        ++j;
                        continue;
                    }
                    break;
                }
                value += text[j];
            }
            tokens.push_back({c == u'\'' ? Token::Text : Token::QuotedName, value});
            i = j + 1;
        } else if (c.isDigit() || (c == u'-' && i + 1 < text.size() && text[i + 1].isDigit())) {
            qsizetype j = i + 1;
            while (j < text.size() && (text[j].isDigit() || text[j] == u'.')) ++j;
            tokens.push_back({Token::Number, text.mid(i, j - i)});
            i = j;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i + 1;
            while (j < text.size() &&
                   (text[j].isLetterOrNumber() || text[j] == u'_' || text[j] == u'$'))
                ++j;
            tokens.push_back({Token::Name, text.mid(i, j - i)});
            i = j;
        } else {
            // Two-character operators are tried before single characters, so "<=" is not split
            // into "<" and "=".
            static const QStringList twoChar = {"<>", "<=", ">=", "!="};
            const QString pair = text.mid(i, 2);
            if (twoChar.contains(pair)) {
                tokens.push_back({Token::Symbol, pair});
                i += 2;
            } else if (QStringLiteral("=<>(),").contains(c)) {
                tokens.push_back({Token::Symbol, QString(c)});
                ++i;
            } else {
                fail();
            }
        }
    }
    tokens.push_back({Token::End, {}});
    return tokens;
}

class Parser {
  public:
    Parser(const QString& text, const std::function<int(const QString&)>& fieldIndexOf,
           const std::function<FieldType(int)>& fieldTypeOf)
        : text_(text),
          tokens_(tokenize(text)),
          fieldIndexOf_(fieldIndexOf),
          fieldTypeOf_(fieldTypeOf) {}

    // Anything left after a full expression, such as a stray ")", makes the whole text invalid
    // rather than being ignored.
    std::unique_ptr<Node> parseAll() {
        auto node = parseOr();
        if (peek().kind != Token::End)
            fail();
        return node;
    }

  private:
    const Token& peek() const { return tokens_[pos_]; }
    // Keywords match in any case, so "and" and "And" join terms just as "AND" does.
    bool isWord(const char* word) const {
        return peek().kind == Token::Name &&
               peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char* symbol) const {
        return peek().kind == Token::Symbol && peek().text == QLatin1String(symbol);
    }
    void expectSymbol(const char* symbol) {
        if (!isSymbol(symbol))
            fail();
        ++pos_;
    }
    [[noreturn]] void fail() const {
        throw DatabaseError(QStringLiteral("Filtro inválido: %1").arg(text_));
    }
    static std::unique_ptr<Node> make(Node::Kind kind, std::unique_ptr<Node> left = nullptr,
                                      std::unique_ptr<Node> right = nullptr) {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    std::unique_ptr<Node> parseOr() {
        auto node = parseAnd();
        while (isWord("OR")) {
            ++pos_;
            node = make(Node::Or, std::move(node), parseAnd());
        }
        return node;
    }
    std::unique_ptr<Node> parseAnd() {
        auto node = parseNot();
        while (isWord("AND")) {
            ++pos_;
            node = make(Node::And, std::move(node), parseNot());
        }
        return node;
    }
    // NOT is right-recursive, so "NOT NOT A = 1" nests two Not nodes around the comparison.
    std::unique_ptr<Node> parseNot() {
        if (isWord("NOT")) {
            ++pos_;
            return make(Node::Not, parseNot());
        }
        return parseComparison();
    }
    // At most one comparison follows an operand, so "A = 1 = 2" leaves "= 2" unread and parseAll
    // raises. "IS [NOT] NULL" and "NOT LIKE" are built as a base node wrapped in Not. Any
    // remaining symbol other than parentheses and comma is taken as the operator.
    std::unique_ptr<Node> parseComparison() {
        auto left = parseOperand();
        if (isWord("IS")) {
            ++pos_;
            const bool negated = isWord("NOT");
            if (negated)
                ++pos_;
            if (!isWord("NULL"))
                fail();
            ++pos_;
            auto node = make(Node::IsNull, std::move(left));
            return negated ? make(Node::Not, std::move(node)) : std::move(node);
        }
        bool negated = false;
        if (isWord("NOT")) {
            ++pos_;
            negated = true;
            if (!isWord("LIKE"))
                fail();
        }
        if (isWord("LIKE")) {
            ++pos_;
            auto node = make(Node::Like, std::move(left), parseOperand());
            return negated ? make(Node::Not, std::move(node)) : std::move(node);
        }
        if (peek().kind == Token::Symbol && peek().text != QLatin1String("(") &&
            peek().text != QLatin1String(")") && peek().text != QLatin1String(",")) {
            const QString op = peek().text;
            ++pos_;
            auto node = make(Node::Compare, std::move(left), parseOperand());
            // "!=" is stored as "<>", so evaluate only has to recognise one spelling of not-equal.
            node->op = op == QLatin1String("!=") ? QStringLiteral("<>") : op;
            return node;
        }
        return left;
    }
    // A parenthesised operand holds a whole OR expression, which is how "(A = 1 OR B = 2) AND C =
    // 3" groups.
    std::unique_ptr<Node> parseOperand() {
        const Token token = peek();
        if (isSymbol("(")) {
            ++pos_;
            auto node = parseOr();
            expectSymbol(")");
            return node;
        }
        // Number tokens become doubles here, so integer fields compare numerically against them in
        // compareValues.
        if (token.kind == Token::Text || token.kind == Token::Number) {
            ++pos_;
            auto node = make(Node::Literal);
            if (token.kind == Token::Text)
                node->literal = token.text;
            else
                node->literal = token.text.toDouble();
            return node;
        }
        if (token.kind == Token::Name || token.kind == Token::QuotedName) {
            ++pos_;
            // A bare name directly followed by "(" is a function call, and only UPPER, LOWER and
            // TRIM are accepted. A double-quoted name is never taken as a function.
            if (token.kind == Token::Name && isSymbol("(")) {
                const QString function = token.text.toUpper();
                Node::Kind kind = Node::Upper;
                if (function == QLatin1String("LOWER"))
                    kind = Node::Lower;
                else if (function == QLatin1String("TRIM"))
                    kind = Node::Trim;
                else if (function != QLatin1String("UPPER"))
                    fail();
                ++pos_;
                auto node = make(kind, parseOr());
                expectSymbol(")");
                return node;
            }
            const int index = fieldIndexOf_(token.text);
            if (index < 0)
                throw DatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(token.text));
            auto node = make(Node::FieldRef);
            node->field = index;
            node->fieldType = fieldTypeOf_(index);
            return node;
        }
        fail();
    }

    QString text_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    std::function<int(const QString&)> fieldIndexOf_;
    std::function<FieldType(int)> fieldTypeOf_;
};

// Covers both an empty QVariant, such as an unset field, and a typed null.
bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

bool isNumeric(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::Int;
}

QVariant evaluate(const Node& node, const std::function<QVariant(int)>& valueOf);

// Counts as true only when not null and convertible to true. A null condition therefore counts as
// false inside AND, OR and NOT.
bool truth(const QVariant& v) {
    return !isNull(v) && v.toBool();
}

// Numbers win whenever either side is numeric. A text side is trimmed and its decimal comma turned
// into a point, so "3,5" against 3.0 gives 3.5 > 3, which returns 1. If that text does not parse,
// the comparison falls back to text order. Dates compare as dates only when both sides are dates.
int compareValues(const QVariant& a, const QVariant& b) {
    if (isNumeric(a) || isNumeric(b)) {
        bool okA = true;
        bool okB = true;
        const double x =
            isNumeric(a) ? a.toDouble() : a.toString().trimmed().replace(u',', u'.').toDouble(&okA);
        const double y =
            isNumeric(b) ? b.toDouble() : b.toString().trimmed().replace(u',', u'.').toDouble(&okB);
        if (okA && okB)
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
        return a.toDate() < b.toDate() ? -1 : (a.toDate() > b.toDate() ? 1 : 0);
    return a.toString().compare(b.toString());
}

QVariant evaluate(const Node& node, const std::function<QVariant(int)>& valueOf) {
    switch (node.kind) {
        // Every case returns a QVariant. Comparisons and logic return bools, functions return
        // strings or null, and field and literal nodes return their value unchanged.
        case Node::FieldRef:
            return valueOf(node.field);
        case Node::Literal:
            return node.literal;
        case Node::Upper:
        case Node::Lower:
        case Node::Trim: {
            const QVariant v = evaluate(*node.left, valueOf);
            if (isNull(v))
                return {};
            const QString s = v.toString();
            return node.kind == Node::Upper   ? s.toUpper()
                   : node.kind == Node::Lower ? s.toLower()
                                              : s.trimmed();
        }
        case Node::Compare: {
            const QVariant a = evaluate(*node.left, valueOf);
            const QVariant b = evaluate(*node.right, valueOf);
            // Any null side makes the comparison false, for "<>" as much as for "=". Use IS NULL
            // to test for nulls.
            if (isNull(a) || isNull(b))
                return false;
            const int c = compareValues(a, b);
            if (node.op == QLatin1String("="))
                return c == 0;
            if (node.op == QLatin1String("<>"))
                return c != 0;
            if (node.op == QLatin1String("<"))
                return c < 0;
            if (node.op == QLatin1String(">"))
                return c > 0;
            if (node.op == QLatin1String("<="))
                return c <= 0;
            return c >= 0;
        }
        case Node::Like: {
            const QVariant a = evaluate(*node.left, valueOf);
            const QVariant b = evaluate(*node.right, valueOf);
            if (isNull(a) || isNull(b))
                return false;
            return FilterExpression::like(a.toString(), b.toString());
        }
        // The C++ && and || short-circuit, so the right side is not evaluated when the left
        // already decides the result.
        case Node::And:
            return truth(evaluate(*node.left, valueOf)) && truth(evaluate(*node.right, valueOf));
        case Node::Or:
            return truth(evaluate(*node.left, valueOf)) || truth(evaluate(*node.right, valueOf));
        case Node::Not:
            return !truth(evaluate(*node.left, valueOf));
        case Node::IsNull:
            return isNull(evaluate(*node.left, valueOf));
    }
    return {};
}

// Matches pattern from position p against text from position t. A run of '%' is collapsed, and a
// trailing '%' accepts the rest of the text. Otherwise each possible start of the rest, including
// the text's end, is tried recursively. For example, "JOAO" against "%JO%" succeeds by trying k =
// 0.
bool likeFrom(const QString& text, qsizetype t, const QString& pattern, qsizetype p) {
    while (p < pattern.size()) {
        const QChar c = pattern[p];
        if (c == u'%') {
            while (p < pattern.size() && pattern[p] == u'%') ++p;
            if (p == pattern.size())
                return true;
            for (qsizetype k = t; k <= text.size(); ++k)
                if (likeFrom(text, k, pattern, p))
                    return true;
            return false;
        }
        // A literal or '_' needs one more character of text. Running out of text here means no
        // match.
        if (t >= text.size())
            return false;
        if (c != u'_' && c != text[t])
            return false;
        ++t;
        ++p;
    }
    // The pattern is used up, so the text must be used up too; "JOAO" against "JO" fails.
    return t == text.size();
}

}  // namespace

// The constructor is private, so parse is the only way to build an expression, and root_ is never
// null once parse returns.
std::unique_ptr<FilterExpression> FilterExpression::parse(
    const QString& text, const std::function<int(const QString&)>& fieldIndexOf,
    const std::function<FieldType(int)>& fieldTypeOf) {
    std::unique_ptr<FilterExpression> expression(new FilterExpression());
    expression->root_ = Parser(text, fieldIndexOf, fieldTypeOf).parseAll();
    return expression;
}

FilterExpression::~FilterExpression() = default;

bool FilterExpression::matches(const std::function<QVariant(int)>& valueOf) const {
    return truth(evaluate(*root_, valueOf));
}

bool FilterExpression::like(const QString& text, const QString& pattern) {
    return likeFrom(text, 0, pattern, 0);
}
