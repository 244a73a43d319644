/*
 * Defines the Qt logging category under which the language logs.
 */
#include "Log.h"

Q_LOGGING_CATEGORY(lcOrvex, "slidemill.orvex")
