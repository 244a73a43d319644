#pragma once
// Typesets formulas with MathJax on a script engine thread of its own, one
// job at a time in the order they came, answering each job on the main
// thread. The engine is loaded on that thread when the generator is made,
// so the first job waits for it.
//
// The engine holds tens of megabytes: a program done with formulas may
// release it once every job is answered; the next job loads it again.
//
// A job may run for at most the time limit: a watchdog then interrupts the
// engine, the job is answered with no formula (and a log line) and the next
// job runs with the engine enabled again. A job also gets no formula when
// MathJax could not be loaded or the TeX is longer than the limit below.

#include "rendering/scripting/MathJaxTypesetter.h"

#include <QColor>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace sm {

class ScriptEngineThread;

// A formula to typeset: the TeX of display math without delimiters, and the
// colour of the parts that name none.
struct Formula {
    QString tex;
    QColor color;

    bool operator==(const Formula&) const = default;
};

class FormulaGenerator {
public:
    using Handler = std::function<void(std::optional<TypesetFormula>)>;
    static constexpr std::chrono::milliseconds defaultTimeLimit{5000};
    // TeX longer than this is not typeset.
    static constexpr qsizetype maximumFormulaLength = 10'000;

    // Made on the main thread; starts the engine's thread, which loads the
    // scripts from the folder.
    explicit FormulaGenerator(QString folder = MathJaxTypesetter::bundledFolder(),
                              std::chrono::milliseconds timeLimit = defaultTimeLimit);
    ~FormulaGenerator();
    FormulaGenerator(const FormulaGenerator&) = delete;
    FormulaGenerator& operator=(const FormulaGenerator&) = delete;

    // Queues the formula; the handler gets its SVG, or nothing, on the main
    // thread once every earlier job has been answered.
    void generateFormula(const Formula& formula, Handler handler);
    // Queues a script as a job like any other, answered with its result as
    // text (nothing on an exception or an interruption). For tests and tools.
    void evaluateJavaScript(const QString& script, std::function<void(std::optional<QString>)> handler);

    void setTimeLimit(std::chrono::milliseconds timeLimit);
    std::chrono::milliseconds timeLimit() const;
    // Blocks until the scripts have been evaluated; true when MathJax is ready.
    bool waitUntilLoaded() const;

    // Ends the engine's thread, and frees the engine, when every job has
    // been answered; true when it is (or was) released.
    bool releaseEngine();
    // The program's generator's (Services::formulaGenerator), when one was made.
    static void releaseSharedEngine();

private:
    ScriptEngineThread& engineThread() const;

    const QString m_folder;
    std::chrono::milliseconds m_timeLimit;
    // Jobs queued and not yet answered on the main thread.
    std::size_t m_unanswered = 0;
    mutable std::unique_ptr<ScriptEngineThread> m_thread;
};

} // namespace sm
