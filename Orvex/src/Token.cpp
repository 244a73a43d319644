/*
 * Words tokens for the parser's error messages and compares them by content, including the literal
 * nodes they carry.
 */
#include "Orvex/Token.h"

#include "Orvex/Literals.h"

#include "NumberText.h"

namespace orvex {

Tokens::~Tokens() = default;

QString Token::description() const
{
    switch (kind) {
    case Kind::Operator:
        return QStringLiteral("\"%1\"").arg(text);
    case Kind::Identifier:
        return QStringLiteral("identifier \"%1\"").arg(text);
    case Kind::Number:
        return QStringLiteral("number %1").arg(numberText(number));
    case Kind::ColorLiteral:
        // The literal is held through a base pointer, so its digits are reachable only after a
        // cast. A missing or different node falls back to the plain word.
        if (const auto* color = dynamic_cast<const orvex::ColorLiteral*>(literal.get()))
            return QStringLiteral("colour #%1").arg(color->string());
        return QStringLiteral("colour");
    case Kind::StringLiteral:
        return QStringLiteral("a string");
    }
    return {};
}

bool operator==(const Token& a, const Token& b)
{
    return a.kind == b.kind && a.text == b.text && a.number == b.number && sameExpression(a.literal, b.literal);
}

} // namespace orvex
