#include "rendering/scripting/FormulaGenerator.h"

#include "foundation/Services.h"
#include "platform/Log.h"
#include "rendering/scripting/ScriptCompilerMessages.h"
#include "rendering/scripting/ScriptEngineThread.h"

#include <QJSValue>

namespace sm {

FormulaGenerator::FormulaGenerator(QString folder, std::chrono::milliseconds timeLimit)
{
    silenceScriptCompilerMessages();
    m_thread = std::make_unique<ScriptEngineThread>(
        [folder = std::move(folder)]() -> std::unique_ptr<ScriptHost> { return std::make_unique<MathJaxTypesetter>(folder); }, timeLimit);
    m_thread->start();
}

FormulaGenerator::~FormulaGenerator() = default;

FormulaGenerator& Services::formulaGenerator()
{
    return made(m_formulaGenerator, [] { return std::make_shared<FormulaGenerator>(); });
}

void FormulaGenerator::generateFormula(const Formula& formula, Handler handler)
{
    if (formula.tex.size() > maximumFormulaLength) {
        logError(QStringLiteral("Formulas: a formula of %1 characters is too long to typeset").arg(formula.tex.size()));
        m_thread->queue([handler = std::move(handler)](ScriptHost&) -> std::function<void()> {
            return [handler] { handler(std::nullopt); };
        });
        return;
    }
    m_thread->queue([formula, handler = std::move(handler)](ScriptHost& host) -> std::function<void()> {
        std::optional<TypesetFormula> result = static_cast<MathJaxTypesetter&>(host).typeset(formula.tex, formula.color);
        return [handler, result = std::move(result)] { handler(result); };
    });
}

void FormulaGenerator::evaluateJavaScript(const QString& script, std::function<void(std::optional<QString>)> handler)
{
    m_thread->queue([script, handler = std::move(handler)](ScriptHost& host) -> std::function<void()> {
        QJSEngine& engine = host.engine();
        const QJSValue value = engine.evaluate(script);
        std::optional<QString> result;
        if (engine.isInterrupted())
            logError(QStringLiteral("Formulas: a script was interrupted: it took too long"));
        else if (value.isError())
            logError(QStringLiteral("Formulas: a script failed: %1").arg(value.toString()));
        else
            result = value.toString();
        return [handler, result = std::move(result)] { handler(result); };
    });
}

void FormulaGenerator::setTimeLimit(std::chrono::milliseconds timeLimit) { m_thread->setTimeLimit(timeLimit); }

std::chrono::milliseconds FormulaGenerator::timeLimit() const { return m_thread->timeLimit(); }

bool FormulaGenerator::waitUntilLoaded() const { return m_thread->waitUntilLoaded(); }

} // namespace sm
