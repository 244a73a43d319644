#pragma once
// One top-level evaluation: the depth limit and the step budget that keep a
// hostile or mistaken stylesheet from overflowing the stack or hanging.
//
// Stylesheet functions may name each other, so «a = a», «a = b, b = a» and
// chains that double at every level («a = b * b, b = c * c, …») are all
// expressible. Once either limit is passed the evaluation stops: every
// further step gives nothing at once, a warning is logged, and the top-level
// result is nothing.

#include "Orvex/Value.h"

#include <QString>

#include <cstdint>

namespace orvex {

class Environment;
class Expression;

class Evaluation {
public:
    // Nested node evaluations. Real themes nest a few dozen at most (a style
    // built by "update" over a chain of six headers); 128 keeps the stack use
    // around a few tens of kilobytes even on small worker-thread stacks.
    static constexpr int kMaxDepth = 128;
    // Node evaluations in all. Evaluating all of a theme's keys takes a few
    // thousand steps; a million takes well under a second, so a runaway chain
    // stops before anyone notices a hang.
    static constexpr std::int64_t kMaxSteps = 1'000'000;

    // The subject names what is evaluated in the warning («header1»).
    explicit Evaluation(QString subject = {}) : m_subject(std::move(subject)) {}

    // Evaluates the node as one step of this evaluation.
    Value evaluate(const Expression& expression, const Environment& environment);
    // A whole top-level evaluation: nothing when a limit stopped it.
    Value run(const Expression& expression, const Environment& environment);

    bool stopped() const { return m_stopped; }
    std::int64_t steps() const { return m_steps; }

private:
    void stop(const char* reason);

    QString m_subject;
    int m_depth = 0;
    std::int64_t m_steps = 0;
    bool m_stopped = false;
};

} // namespace orvex
