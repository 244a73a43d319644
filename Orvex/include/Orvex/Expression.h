#pragma once
// The evaluable nodes of the stylesheet language. The parser builds trees of
// them once; afterwards nothing changes them, so trees are shared freely
// through ExpressionPtr.
//
// Nodes compare and hash by their fields, member by member (absent equals
// only absent); two nodes of different classes are never equal.

#include "Orvex/Value.h"

#include "SlidemillLib/Hash.h"

#include <QString>

#include <memory>

namespace orvex {

class Environment;
class Evaluation;

class Expression {
public:
    virtual ~Expression();

    // Evaluates this node as one top-level evaluation, with its own depth
    // limit and step budget (see Evaluation). Never throws; a node that has
    // no value gives nothing.
    Value evaluateWithEnvironment(const Environment& environment) const;

    virtual QString className() const = 0;
    // "<ClassName: contents>", for logs only.
    virtual QString description() const;
    virtual sm::Hash hash() const = 0;

    friend bool operator==(const Expression& a, const Expression& b);

protected:
    // Called only with a node of exactly this node's class.
    virtual bool hasEqualFields(const Expression& other) const = 0;

private:
    friend class Evaluation;
    // One step of an evaluation; nested nodes go through evaluation.evaluate.
    virtual Value evaluate(const Environment& environment, Evaluation& evaluation) const = 0;
};

using ExpressionPtr = std::shared_ptr<const Expression>;
using ExpressionList = std::vector<ExpressionPtr>;

// Field equality: two absent nodes are equal, an absent and a present one not.
bool sameExpression(const ExpressionPtr& a, const ExpressionPtr& b);
bool sameExpressions(const ExpressionList& a, const ExpressionList& b);
// The description of a node, or "(null)" for none.
QString describe(const ExpressionPtr& expression);

} // namespace orvex
