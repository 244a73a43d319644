#pragma once
// Turns the source of one stylesheet into tokens, all at once, remembering
// where each starts. Lexing stops at the first character it cannot place:
// "Invalid color literal" (a "#" not followed by exactly six hexadecimal
// digits) or "Couldn't recognize token".
//
// Each pass skips white space, then tries the operators once each in a fixed
// order (so «[-5» is "[" and -5, but «(-5» is "(", "-" and 5), then an
// identifier, a number, a colour or a string. There are no comments and no
// escapes.

#include "Orvex/ParseError.h"
#include "Orvex/Token.h"

#include <vector>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvex {

class StylesheetLexer final : public Tokens {
public:
    // Lexes the text at once; check error() afterwards.
    explicit StylesheetLexer(QString string);

    // The finished lexer, or null with the error stored (when a place is
    // given) when lexing failed.
    static std::shared_ptr<const StylesheetLexer> lex(QString string, ParseError* error = nullptr);

    // The operators in the order they are tried within a pass.
    static const QStringList& operators();

    const QString& string() const { return m_string; }
    const std::optional<ParseError>& error() const { return m_error; }

    qsizetype count() const override { return qsizetype(m_tokenBuffer.size()); }
    const Token& operator[](qsizetype index) const override { return m_tokenBuffer[std::size_t(index)]; }
    qsizetype sourceLocationOfTokenAtIndex(qsizetype index) const override;

private:
    void run();

    QString m_string;
    std::optional<ParseError> m_error;
    std::vector<Token> m_tokenBuffer;
    std::vector<qsizetype> m_tokenIndices;
};

} // namespace orvex
