#pragma once
// Reads a stylesheet's source into its top-level objects.
//
//   stylesheet  -> object { object } END
//   object      -> identifier "{" [ definition { "," definition } ] "}"
//   definition  -> identifier { identifier } "=" expression
//   expression  -> sum
//   sum         -> difference [ "+" difference ]
//   difference  -> product [ "-" product ]
//   product     -> quotient [ "*" quotient ]
//   quotient    -> call [ "/" call ]
//   call        -> member [ "(" [ expression { "," expression } ] ")" ]
//   member      -> primary { "." identifier }
//   primary     -> number | identifier | dictionary | string | colour | array
//   dictionary  -> "{" [ identifier "=" expression { "," … } ] "}"
//   array       -> "[" [ expression { "," expression } ] "]"
//
// Each operator level takes at most one operator: «1 + 2 + 3» does not
// parse, «a + b - c» groups as a + (b - c). There are no grouping
// parentheses and no unary minus. No comma may follow the last item of a
// list. A key written twice in a dictionary keeps the later expression.

#include "Orvex/ParseError.h"
#include "Orvex/Operations.h"
#include "Orvex/Stylesheet.h"
#include "Orvex/StylesheetLexer.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace orvex {

class StylesheetParser {
public:
    // Brackets, braces, argument lists and member steps nested within one
    // definition. Hand-written themes nest two or three levels; 128 keeps the
    // parser, the evaluator and the release of the tree far from the end of
    // the stack, whatever the input.
    static constexpr int kMaxNesting = 128;

    explicit StylesheetParser(QString input) : m_input(std::move(input)) {}

    const QString& input() const { return m_input; }
    // The tokens of the last parse(); null when lexing failed.
    const std::shared_ptr<const StylesheetLexer>& tokens() const { return m_tokens; }

    // The objects in source order, or nothing with the error stored (when a
    // place is given). A stylesheet holds at least one object.
    std::optional<StylesheetObjectList> parse(ParseError* error = nullptr);

    // «p.x1.x2…xk» folded from the left: ((p . x1) . x2) … . xk; p alone
    // when there are no names.
    static ExpressionPtr buildDotExpression(ExpressionPtr lhs,
        const std::vector<std::shared_ptr<const VariableExpression>>& rhs);

private:
    QString m_input;
    std::shared_ptr<const StylesheetLexer> m_tokens;
};

} // namespace orvex
