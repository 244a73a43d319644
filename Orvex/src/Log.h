#pragma once
// The stylesheet language's log category. The language links only Qt Core,
// so it logs through Qt; the program routes Qt's messages into its own log.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcOrvex)
