#pragma once

#include <QStringList>

namespace sm::dump {

// slidemill-dump markdown FILE [--base-url URL]: prints the element tree of
// the file as the deck parser sees it. Answers the exit code.
int runMarkdownDump(const QStringList& args);

} // namespace sm::dump
