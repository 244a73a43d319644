/*
 * Turns stylesheet text into objects whose definitions hold expression trees. parse() lexes the
 * whole input first and then runs a Reader over the tokens, so a lexing error is reported before
 * any grammar error. Rule methods consume tokens by advancing m_position and answer with an empty
 * result on failure. A failed rule may leave the position moved, so a caller that wants to carry
 * on must restore it.
 */
#include "Orvex/StylesheetParser.h"

#include "Orvex/Literals.h"

namespace orvex {

namespace {

// A recursive-descent reader of the grammar in StylesheetParser.h, a
// function per rule. Optional parts and repetitions backtrack: when one fails
// part-way, reading goes on from where it began. So a failure says little by
// itself; the error reported is the one at the furthest token any rule
// reached, worded by the last rule that failed there (the outermost), which
// names what could have come instead of that token.
class Reader {
public:
    // Keeps only a reference, so the tokens must outlive the reader.
    explicit Reader(const Tokens& tokens) : m_tokens(tokens) {}

    std::optional<StylesheetObjectList> stylesheet();
    ParseError error() const;

private:
    // stylesheet parts
    StylesheetObjectPtr object();
    StylesheetFunctionPtr definition();
    // expressions, loosest first
    ExpressionPtr expression();
    ExpressionPtr level(QStringView op, ExpressionPtr (Reader::*lower)());
    // Each operator has a level of its own, so "+" binds loosest and "/" tightest. 1 + 2 - 3 is
    // read as 1 + (2 - 3), and 8 / 2 * 3 as (8 / 2) * 3.
    ExpressionPtr sum() { return level(u"+", &Reader::difference); }
    ExpressionPtr difference() { return level(u"-", &Reader::product); }
    ExpressionPtr product() { return level(u"*", &Reader::quotient); }
    ExpressionPtr quotient() { return level(u"/", &Reader::call); }
    ExpressionPtr call();
    ExpressionPtr member();
    ExpressionPtr primary();
    ExpressionPtr dictionary();
    ExpressionPtr array();
    // Items separated by commas, up to the closing operator; item() reads one
    // (answering something that tests false on failure) and add() keeps it.
    // False when the closer is missing.
    template <class Item, class Add>
    bool commaList(Item item, Add add, QStringView closer, const QString& firstItem);

    // tokens
    const Token* peek() const { return m_position < m_tokens.count() ? &m_tokens[m_position] : nullptr; }
    bool takeOperator(QStringView op);
    // Leaves the failure record untouched, for callers that word the expectation themselves.
    bool takeOperatorQuietly(QStringView op);
    std::optional<QString> takeIdentifier(const QString& what);
    // Records that `what` was expected at the current token.
    void expected(const QString& what);
    // Stops the whole parse: nesting beyond the limit.
    void tooDeep();

    const Tokens& m_tokens;
    qsizetype m_position = 0;
    // Counts the expression() calls now open.
    int m_nesting = 0;
    // Once set it stays set. The token-taking methods then refuse every token, which makes the
    // open rules unwind instead of trying alternatives.
    bool m_tooDeep = false;
    // Index of the furthest token at which something else was expected. It starts at -1 so that a
    // failure at token 0 is recorded too.
    qsizetype m_failureIndex = -1;
    QString m_expected;
};

QString quoted(QStringView op) { return QLatin1Char('"') + op.toString() + QLatin1Char('"'); }

void Reader::expected(const QString& what)
{
    // A failure at the same token replaces the wording, and one further back is dropped: after a
    // failure at token 7, one at token 4 changes nothing. The nesting error must survive the
    // unwinding, so nothing replaces it.
    if (m_tooDeep || m_position < m_failureIndex)
        return;
    m_failureIndex = m_position;
    m_expected = what;
}

void Reader::tooDeep()
{
    if (m_tooDeep)
        return;
    m_tooDeep = true;
    // Set without comparing, unlike in expected(): the nesting error takes over even if an
    // abandoned attempt had reached a later token.
    m_failureIndex = m_position;
    m_expected.clear();
}

ParseError Reader::error() const
{
    // An index past the last token maps to the length of the source, so a stylesheet that ends too
    // early is reported at its end.
    const qsizetype location = m_tokens.sourceLocationOfTokenAtIndex(m_failureIndex);
    if (m_tooDeep)
        return {QStringLiteral("Nested more than %1 levels deep").arg(StylesheetParser::kMaxNesting), location};
    const QString found = m_failureIndex < m_tokens.count() ? m_tokens[m_failureIndex].description()
                                                           : QStringLiteral("the end of the stylesheet");
    return {QStringLiteral("Expected %1, found %2").arg(m_expected, found), location};
}

bool Reader::takeOperatorQuietly(QStringView op)
{
    const Token* token = peek();
    if (m_tooDeep || !token || !token->isOperator(op))
        return false;
    ++m_position;
    return true;
}

bool Reader::takeOperator(QStringView op)
{
    if (takeOperatorQuietly(op))
        return true;
    expected(quoted(op));
    return false;
}

std::optional<QString> Reader::takeIdentifier(const QString& what)
{
    const Token* token = peek();
    if (m_tooDeep || !token || token->kind != Token::Kind::Identifier) {
        expected(what);
        return std::nullopt;
    }
    ++m_position;
    return token->text;
}

template <class Item, class Add>
bool Reader::commaList(Item item, Add add, QStringView closer, const QString& firstItem)
{
    // item { "," item }, all optional; a comma whose item fails is given back.
    bool any = false;
    qsizetype start = m_position;
    if (auto first = item()) {
        add(std::move(first));
        any = true;
        while (true) {
            start = m_position;
            if (!takeOperator(u","))
                break;
            auto next = item();
            if (!next)
                break;
            add(std::move(next));
        }
    }
    // Goes back to the comma whose item failed, or to the list's start if no item was read, which
    // is how an empty list reaches its closer. In "[1, ]" the position returns to the comma, which
    // is no closer, so the list fails. The error still reads: Expected an expression, found "]",
    // because that failure lay one token further on.
    m_position = start;
    if (takeOperatorQuietly(closer))
        return true;
    // After an item a comma would also have been accepted, while before the first one only an item
    // or the closer would.
    expected(any ? QStringLiteral("\",\" or %1").arg(quoted(closer))
                 : QStringLiteral("%1 or %2").arg(firstItem, quoted(closer)));
    return false;
}

// stylesheet -> object { object } END
std::optional<StylesheetObjectList> Reader::stylesheet()
{
    StylesheetObjectList objects;
    auto first = object();
    if (!first)
        return std::nullopt;
    objects.push_back(std::move(first));
    while (true) {
        const qsizetype start = m_position;
        auto next = object();
        if (!next) {
            // The failed attempt may have consumed tokens. Giving them back lets the check below
            // see that input is left over.
            m_position = start;
            break;
        }
        objects.push_back(std::move(next));
    }
    // Leftover tokens mean that an object could not be read, and the objects before it are then
    // dropped as well. The general wording below stands only if no rule failed further on.
    if (m_tooDeep || m_position != m_tokens.count()) {
        expected(QStringLiteral("another object or the end of the stylesheet"));
        return std::nullopt;
    }
    return objects;
}

// object -> identifier "{" [ definition { "," definition } ] "}"
StylesheetObjectPtr Reader::object()
{
    const auto name = takeIdentifier(QStringLiteral("an object name"));
    if (!name || !takeOperator(u"{"))
        return nullptr;
    std::vector<StylesheetFunctionPtr> functions;
    const bool closed = commaList(
        [this] { return definition(); }, [&](StylesheetFunctionPtr f) { functions.push_back(std::move(f)); }, u"}",
        QStringLiteral("a definition"));
    if (!closed)
        return nullptr;
    return std::make_shared<StylesheetObject>(std::move(functions), *name);
}

// definition -> identifier { identifier } "=" expression
StylesheetFunctionPtr Reader::definition()
{
    const auto name = takeIdentifier(QStringLiteral("a definition"));
    if (!name)
        return nullptr;
    QStringList parameters;
    // Reads the names directly because running out of parameters is no failure to record. "f a b =
    // a" gives a function f with parameters a and b.
    while (const Token* token = peek()) {
        if (token->kind != Token::Kind::Identifier)
            break;
        parameters << token->text;
        ++m_position;
    }
    if (!takeOperator(u"="))
        return nullptr;
    auto body = expression();
    if (!body)
        return nullptr;
    return std::make_shared<StylesheetFunction>(*name, std::move(body), std::move(parameters));
}

// expression -> sum
ExpressionPtr Reader::expression()
{
    if (m_tooDeep)
        return nullptr;
    // Array elements, dictionary values and call arguments all come back through this method, so
    // this limit bounds the recursion and with it the use of the call stack.
    if (m_nesting >= StylesheetParser::kMaxNesting) {
        tooDeep();
        return nullptr;
    }
    ++m_nesting;
    auto result = sum();
    // Reached on failure too, since rules report failure by returning. Otherwise abandoned
    // attempts would use up the nesting allowance.
    --m_nesting;
    return result;
}

// level -> lower [ op lower ]
ExpressionPtr Reader::level(QStringView op, ExpressionPtr (Reader::*lower)())
{
    auto lhs = (this->*lower)();
    if (!lhs)
        return nullptr;
    const qsizetype start = m_position;
    // A missing operator is recorded as an expectation although the rule itself succeeds. That
    // does no harm, as the record is used only if the whole parse fails.
    if (takeOperator(op)) {
        if (auto rhs = (this->*lower)())
            return std::make_shared<BinaryExpression>(op.toString(), std::move(lhs), std::move(rhs));
        // With no right operand the operator is given back and the left side stands alone. The
        // enclosing rule then meets the operator as an unexpected token.
        m_position = start;
    }
    return lhs;
}

// call -> member [ "(" [ expression { "," expression } ] ")" ]
ExpressionPtr Reader::call()
{
    auto callee = member();
    if (!callee)
        return nullptr;
    const qsizetype start = m_position;
    if (takeOperator(u"(")) {
        ExpressionList arguments;
        if (commaList(
                [this] { return expression(); }, [&](ExpressionPtr e) { arguments.push_back(std::move(e)); }, u")",
                QStringLiteral("an argument")))
            return std::make_shared<FunctionCallExpression>(std::move(callee), std::move(arguments));
        // An argument list that does not close is given back whole, and the callee is returned by
        // itself with the "(" still unread.
        m_position = start;
    }
    return callee;
}

// member -> primary { "." identifier }
ExpressionPtr Reader::member()
{
    auto primaryExpression = primary();
    if (!primaryExpression)
        return nullptr;
    // Collected first and turned into a tree at the end, so the length of the chain can be checked
    // before any nesting is built.
    std::vector<std::shared_ptr<const VariableExpression>> names;
    while (true) {
        const qsizetype start = m_position;
        if (!takeOperator(u"."))
            break;
        const auto name = takeIdentifier(QStringLiteral("a member name after \".\""));
        if (!name) {
            m_position = start;
            break;
        }
        // Each step nests the tree one level deeper, like a bracket.
        if (m_nesting + qsizetype(names.size()) >= StylesheetParser::kMaxNesting) {
            // Names already read count on top of the open expressions. With m_nesting at 1, a
            // chain may hold kMaxNesting - 1 names before the next one stops the parse.
            tooDeep();
            return nullptr;
        }
        names.push_back(std::make_shared<VariableExpression>(*name));
    }
    return StylesheetParser::buildDotExpression(std::move(primaryExpression), names);
}

// primary -> number | identifier | dictionary | string | colour | array
ExpressionPtr Reader::primary()
{
    const Token* token = peek();
    if (m_tooDeep)
        return nullptr;
    if (token && token->kind == Token::Kind::Number) {
        ++m_position;
        return std::make_shared<NumericExpression>(token->number);
    }
    if (token && token->kind == Token::Kind::Identifier) {
        ++m_position;
        return std::make_shared<VariableExpression>(token->text);
    }
    const qsizetype start = m_position;
    if (auto d = dictionary())
        return d;
    // A dictionary that failed part-way has consumed its brace and perhaps more. After this reset,
    // token is again the token at the current position, as the tests below assume.
    m_position = start;
    if (token && (token->kind == Token::Kind::StringLiteral || token->kind == Token::Kind::ColorLiteral)) {
        ++m_position;
        // The lexer has already built this node, so the tree shares it with the token.
        return token->literal;
    }
    if (auto a = array())
        return a;
    m_position = start;
    // Both brackets were tried quietly so that this one wording covers every alternative. If a
    // dictionary or array got further before failing, its own message is kept.
    expected(QStringLiteral("an expression"));
    return nullptr;
}

// dictionary -> "{" [ entry { "," entry } ] "}"     entry -> identifier "=" expression
ExpressionPtr Reader::dictionary()
{
    if (!takeOperatorQuietly(u"{"))
        return nullptr;
    using Entry = std::pair<QString, ExpressionPtr>;
    // Wrapped in an optional because commaList needs a result that tests false, which a pair
    // cannot give. An entry that fails midway leaves the position moved, and commaList puts it
    // back.
    auto entry = [this]() -> std::optional<Entry> {
        const auto key = takeIdentifier(QStringLiteral("a key"));
        if (!key || !takeOperator(u"="))
            return std::nullopt;
        auto value = expression();
        if (!value)
            return std::nullopt;
        return Entry {*key, std::move(value)};
    };
    // A key written twice keeps the later expression.
    DictionaryExpression::Map map;
    if (!commaList(entry, [&](std::optional<Entry> e) { map.insert(e->first, std::move(e->second)); }, u"}", QStringLiteral("a key")))
        return nullptr;
    return std::make_shared<DictionaryExpression>(std::move(map));
}

// array -> "[" [ expression { "," expression } ] "]"
ExpressionPtr Reader::array()
{
    if (!takeOperatorQuietly(u"["))
        return nullptr;
    ExpressionList elements;
    if (!commaList(
            [this] { return expression(); }, [&](ExpressionPtr e) { elements.push_back(std::move(e)); }, u"]",
            QStringLiteral("an element")))
        return nullptr;
    return std::make_shared<ArrayLiteral>(std::move(elements));
}

} // namespace

std::optional<StylesheetObjectList> StylesheetParser::parse(ParseError* error)
{
    // Held in a member so that the tokens stay alive while the reader refers to them. On a lexing
    // error lex() has already filled in the error.
    m_tokens = StylesheetLexer::lex(m_input, error);
    if (!m_tokens)
        return std::nullopt;
    Reader reader(*m_tokens);
    auto objects = reader.stylesheet();
    if (!objects && error)
        *error = reader.error();
    return objects;
}

ExpressionPtr StylesheetParser::buildDotExpression(ExpressionPtr lhs,
    const std::vector<std::shared_ptr<const VariableExpression>>& rhs)
{
    // Builds the chain from the left: a with the names b and c becomes (a.b).c, so evaluation
    // looks up b on a first and then c on the result. With no names the left side comes back
    // unchanged, which lets member() use this for a plain primary.
    for (const auto& name : rhs)
        lhs = std::make_shared<BinaryExpression>(QStringLiteral("."), std::move(lhs), name);
    return lhs;
}

} // namespace orvex
