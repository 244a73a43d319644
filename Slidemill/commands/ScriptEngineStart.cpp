#include "commands/ScriptEngineStart.h"

#include "foundation/Services.h"
#include "model/AssetProvider.h"
#include "rendering/assets/AssetCacheNaming.h"
#include "rendering/scripting/FormulaGenerator.h"

namespace sm::app {

void startScriptEnginesTheTalkNeeds(const QString& text)
{
    // "$$" opens every formula the Markdown reader knows.
    if (text.contains(QLatin1String("$$")) && !AssetCacheV3::cacheHoldsFormat(AssetFormat::Formula))
        Services::current().formulaGenerator(); // made, it loads MathJax on its own thread
}

} // namespace sm::app
