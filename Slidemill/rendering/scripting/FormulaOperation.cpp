/*
 * Turns an asset's content and colour into a Formula, queues it on the generator and writes the
 * typeset answer to the destination path.
 */
#include "rendering/scripting/FormulaOperation.h"

#include "foundation/Services.h"
#include "rendering/scripting/FormulaGenerator.h"
#include "rendering/scripting/RenderedFormula.h"

namespace sm {

FormulaOperation::FormulaOperation(std::function<FormulaGenerator&()> generator)
    : m_generator(std::move(generator))
{
}

FormulaOperation::FormulaOperation()
    : FormulaOperation([]() -> FormulaGenerator& { return Services::current().formulaGenerator(); })
{
}

void FormulaOperation::start(const AssetInfo& asset, const QUrl&, const QUrl& destination, std::function<void()> done)
{
    // Missing content becomes empty TeX, and a missing colour becomes black.
    const Formula formula{asset.content().value_or(QString()), asset.color().value_or(QColor(Qt::black))};
    m_generator().generateFormula(formula, [path = destination.toLocalFile(), done = std::move(done)](std::optional<TypesetFormula> typeset) {
        if (typeset)
            RenderedFormula::fromTypesetFormula(*typeset).writeToFile(path);
        // Called on both outcomes, and after the write, so the file is complete when the caller
        // goes on.
        done();
    });
}

} // namespace sm
