#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sm::dump {

// slidemill-dump highlight FILE: each code block's language, its warnings,
// and its highlighted runs with their colour buckets (255: no bucket).
std::optional<QString> highlightDump(const QString& path, QString* error);
int runHighlightDump(const QStringList& args);

} // namespace sm::dump
