#pragma once
// One token of a stylesheet, and the sequence the parser reads them through.

#include "Orvex/Expression.h"

#include <QString>

namespace orvex {

struct Token {
    enum class Kind { Operator, Identifier, Number, ColorLiteral, StringLiteral };

    Kind kind = Kind::Operator;
    // The operator's or identifier's text.
    QString text;
    double number = 0;
    // The ColorLiteral or StringLiteral node, made once by the lexer and
    // placed in the tree unchanged by the parser.
    ExpressionPtr literal;

    static Token makeOperator(QString text) { return {Kind::Operator, std::move(text), 0, nullptr}; }
    static Token makeIdentifier(QString text) { return {Kind::Identifier, std::move(text), 0, nullptr}; }
    static Token makeNumber(double number) { return {Kind::Number, {}, number, nullptr}; }

    bool isOperator(QStringView op) const { return kind == Kind::Operator && text == op; }
    // The token as an error message names it: «"}"», «identifier "a"», …
    QString description() const;

    friend bool operator==(const Token& a, const Token& b);
};

// The finished tokens of one source text.
class Tokens {
public:
    virtual ~Tokens();
    virtual qsizetype count() const = 0;
    // index < count()
    virtual const Token& operator[](qsizetype index) const = 0;
    // Where the token starts; at or past the end, the length of the source,
    // so that an error at the end of input points just past the last character.
    virtual qsizetype sourceLocationOfTokenAtIndex(qsizetype index) const = 0;
};

} // namespace orvex
