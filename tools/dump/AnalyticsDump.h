#pragma once

#include <QJsonObject>
#include <QStringList>

namespace sm::dump {

// slidemill-dump analytics: which analytics services this build creates
// (whether each is configured, never its key or address), this machine's
// device identifier, and the collector record each usage operation makes
// for a sample presentation.
QJsonObject analyticsDump();
int runAnalyticsDump(const QStringList& args);

} // namespace sm::dump
