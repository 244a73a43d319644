#pragma once
// The text of an exception thrown by a script, with its line where the
// engine knows it, for the warnings of the script-run tools.
#include <QString>

class QJSValue;

namespace sm {

QString scriptErrorText(const QJSValue& error);

} // namespace sm
