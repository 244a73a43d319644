#include "Orvex/StylesheetLexer.h"

#include "Orvex/Literals.h"

#include "SlidemillLib/TextScanner.h"

namespace orvex {

namespace {

const QString kInvalidColorLiteral = QStringLiteral("Invalid color literal");
const QString kUnrecognizedToken = QStringLiteral("Couldn't recognize token");

bool isLetter(QChar c) { return c.isLetter() || c.isMark(); }
bool isLetterOrDigit(QChar c) { return c.isLetter() || c.isMark() || c.isNumber(); }
bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}
bool isQuote(QChar c) { return c == QLatin1Char('"'); }

} // namespace

StylesheetLexer::StylesheetLexer(QString string)
    : m_string(std::move(string))
{
    run();
}

std::shared_ptr<const StylesheetLexer> StylesheetLexer::lex(QString string, ParseError* error)
{
    auto lexer = std::make_shared<const StylesheetLexer>(std::move(string));
    if (lexer->error()) {
        if (error)
            *error = *lexer->error();
        return nullptr;
    }
    return lexer;
}

const QStringList& StylesheetLexer::operators()
{
    // The order matters: a pass tries each once, in this order.
    static const QStringList list = {
        QStringLiteral("."), QStringLiteral(","), QStringLiteral("{"), QStringLiteral("}"),
        QStringLiteral("("), QStringLiteral(")"), QStringLiteral("|"), QStringLiteral("="),
        QStringLiteral(":"), QStringLiteral("*"), QStringLiteral("+"), QStringLiteral("/"),
        QStringLiteral("-"), QStringLiteral("["), QStringLiteral("]"),
    };
    return list;
}

qsizetype StylesheetLexer::sourceLocationOfTokenAtIndex(qsizetype index) const
{
    if (index < 0 || std::size_t(index) >= m_tokenIndices.size())
        return m_string.size();
    return m_tokenIndices[std::size_t(index)];
}

void StylesheetLexer::run()
{
    sm::TextScanner scanner(m_string);
    scanner.setSkip(nullptr);
    const qsizetype end = m_string.size();

    while (true) {
        scanner.scanCharacters(&sm::TextScanner::isWhitespaceOrNewline);
        if (scanner.position() >= end)
            return;
        const qsizetype startLocation = scanner.position();
        auto append = [&](Token token) {
            m_tokenBuffer.push_back(std::move(token));
            m_tokenIndices.push_back(startLocation);
        };

        for (const QString& op : operators()) {
            // Every operator is one character: a look at it spares the
            // scanner's work on long runs of punctuation.
            const qsizetype here = scanner.position();
            if (here < end && m_string.at(here) == op.front() && scanner.scanString(op))
                append(Token::makeOperator(op));
        }

        if (auto identifier = scanner.scanCharacters(isLetter)) {
            if (auto rest = scanner.scanCharacters(isLetterOrDigit))
                *identifier += *rest;
            append(Token::makeIdentifier(*identifier));
        } else if (const auto number = scanner.scanDouble()) {
            append(Token::makeNumber(*number));
        } else if (scanner.scanString(QStringLiteral("#"))) {
            // Greedy: seven digits in a row are an error, not six and a rest.
            const std::optional<QString> digits = scanner.scanCharacters(isHexDigit);
            if (!digits || digits->size() != 6) {
                m_error = ParseError {kInvalidColorLiteral, scanner.position()};
                return;
            }
            append({Token::Kind::ColorLiteral, {}, 0, std::make_shared<ColorLiteral>(*digits)});
        } else if (scanner.scanCharacters(isQuote)) {
            // A run of quotes opens and another closes; there are no escapes.
            // A literal may run to the end of the source, and one that encloses
            // nothing has no value.
            std::optional<QString> value = scanner.scanUpToCharacters(isQuote);
            scanner.scanCharacters(isQuote);
            append({Token::Kind::StringLiteral, {}, 0, std::make_shared<StringLiteral>(std::move(value))});
        }

        if (scanner.position() == startLocation) {
            m_error = ParseError {kUnrecognizedToken, startLocation};
            return;
        }
    }
}

} // namespace orvex
