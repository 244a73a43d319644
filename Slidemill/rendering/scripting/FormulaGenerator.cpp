/*
 * Runs formulas and scripts as jobs on one ScriptEngineThread. A queued job does its work with the
 * ScriptHost on the engine's thread and returns a closure that delivers the answer on the main
 * thread. Both kinds of job raise m_unanswered when queued and lower it just before their handler
 * runs, and releaseEngine relies on that count. engineThread() creates the thread on demand, so
 * the same calls work before and after a release.
 */
#include "rendering/scripting/FormulaGenerator.h"

#include "foundation/Services.h"
#include "platform/Log.h"
#include "rendering/scripting/ScriptCompilerMessages.h"
#include "rendering/scripting/ScriptEngineThread.h"

#include <QJSValue>

namespace sm {

namespace {

// The program's generator, once its services have made it.
FormulaGenerator* programGenerator = nullptr;

} // namespace

FormulaGenerator::FormulaGenerator(QString folder, std::chrono::milliseconds timeLimit)
    : m_folder(std::move(folder))
    , m_timeLimit(timeLimit)
{
    silenceScriptCompilerMessages();
    engineThread();
}

FormulaGenerator::~FormulaGenerator()
{
    // A generator made elsewhere, with its own folder, must not clear the pointer to the program's
    // one.
    if (programGenerator == this)
        programGenerator = nullptr;
}

FormulaGenerator& Services::formulaGenerator()
{
    return made(m_formulaGenerator, [] {
        auto generator = std::make_shared<FormulaGenerator>();
        programGenerator = generator.get();
        return generator;
    });
}

ScriptEngineThread& FormulaGenerator::engineThread() const
{
    if (!m_thread) {
        // The factory captures a copy of the folder, so it doesn't reach back into the generator
        // from the other thread.
        m_thread = std::make_unique<ScriptEngineThread>(
            [folder = m_folder]() -> std::unique_ptr<ScriptHost> { return std::make_unique<MathJaxTypesetter>(folder); }, m_timeLimit);
        m_thread->start();
    }
    return *m_thread;
}

void FormulaGenerator::generateFormula(const Formula& formula, Handler handler)
{
    ++m_unanswered;
    // The wrapper touches the count without a lock, which holds because it runs only in the
    // answering closure on the main thread.
    Handler counted = [this, handler = std::move(handler)](std::optional<TypesetFormula> result) {
        --m_unanswered;
        handler(std::move(result));
    };
    if (formula.tex.size() > maximumFormulaLength) {
        logError(QStringLiteral("Formulas: a formula of %1 characters is too long to typeset").arg(formula.tex.size()));
        // The refusal is queued too, instead of calling the handler at once. It therefore arrives
        // after the answers to earlier jobs and never from inside this call.
        engineThread().queue([handler = std::move(counted)](ScriptHost&) -> std::function<void()> {
            return [handler] { handler(std::nullopt); };
        });
        return;
    }
    engineThread().queue([formula, handler = std::move(counted)](ScriptHost& host) -> std::function<void()> {
        // The cast holds because the factory in engineThread() makes no other kind of host.
        std::optional<TypesetFormula> result = static_cast<MathJaxTypesetter&>(host).typeset(formula.tex, formula.color);
        return [handler, result = std::move(result)] { handler(result); };
    });
}

void FormulaGenerator::evaluateJavaScript(const QString& script, std::function<void(std::optional<QString>)> handler)
{
    ++m_unanswered;
    engineThread().queue([this, script, handler = std::move(handler)](ScriptHost& host) -> std::function<void()> {
        QJSEngine& engine = host.engine();
        const QJSValue value = engine.evaluate(script);
        std::optional<QString> result;
        // Interruption is tested before isError(), so a script that ran out of time is logged as
        // such and not as a failed one.
        if (engine.isInterrupted())
            logError(QStringLiteral("Formulas: a script was interrupted: it took too long"));
        else if (value.isError())
            logError(QStringLiteral("Formulas: a script failed: %1").arg(value.toString()));
        else
            result = value.toString();
        return [this, handler, result = std::move(result)] {
            --m_unanswered;
            handler(result);
        };
    });
}

void FormulaGenerator::setTimeLimit(std::chrono::milliseconds timeLimit)
{
    // The value is stored even when no thread exists, because the next one is built with it.
    m_timeLimit = timeLimit;
    if (m_thread)
        m_thread->setTimeLimit(timeLimit);
}

std::chrono::milliseconds FormulaGenerator::timeLimit() const { return m_timeLimit; }

bool FormulaGenerator::waitUntilLoaded() const { return engineThread().waitUntilLoaded(); }

// With one job unanswered the thread stays and the result is false; a generator that has no thread
// returns true.
bool FormulaGenerator::releaseEngine()
{
    // An answer still to be handed over lives with the thread's context.
    if (m_unanswered == 0)
        m_thread.reset();
    return !m_thread;
}

void FormulaGenerator::releaseSharedEngine()
{
    if (programGenerator)
        programGenerator->releaseEngine();
}

} // namespace sm
