#include "rendering/scripting/ScriptErrorText.h"

#include <QJSValue>

namespace sm {

QString scriptErrorText(const QJSValue& error)
{
    const QJSValue line = error.property(QStringLiteral("lineNumber"));
    const QString where = line.isNumber() ? QStringLiteral(" (line %1)").arg(line.toInt()) : QString();
    return error.toString() + where;
}

} // namespace sm
