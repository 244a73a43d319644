#include "Orvex/Evaluation.h"

#include "Orvex/Expression.h"

#include "Log.h"

namespace orvex {

Value Evaluation::evaluate(const Expression& expression, const Environment& environment)
{
    if (m_stopped)
        return {};
    if (++m_steps > kMaxSteps) {
        stop("it took more than a million steps (definitions may depend on each other too often)");
        return {};
    }
    if (m_depth >= kMaxDepth) {
        stop("it nested more than 128 levels deep (a definition may refer to itself)");
        return {};
    }
    ++m_depth;
    Value value = expression.evaluate(environment, *this);
    --m_depth;
    return value;
}

Value Evaluation::run(const Expression& expression, const Environment& environment)
{
    Value value = evaluate(expression, environment);
    // Partial results after a stop are meaningless (a product of a stopped
    // operand reads it as 0), so the whole evaluation gives nothing.
    return m_stopped ? Value() : value;
}

// A node's own top-level evaluation is defined here, beside the evaluation
// it runs, so that the node classes need not know how evaluations work.
Value Expression::evaluateWithEnvironment(const Environment& environment) const
{
    Evaluation evaluation;
    return evaluation.run(*this, environment);
}

void Evaluation::stop(const char* reason)
{
    m_stopped = true;
    if (m_subject.isEmpty())
        qCWarning(lcOrvex, "Stopped evaluating a stylesheet value: %s", reason);
    else
        qCWarning(lcOrvex, "Stopped evaluating \"%ls\": %s", qUtf16Printable(m_subject), reason);
}

} // namespace orvex
