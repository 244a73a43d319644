#pragma once

#include <QStringList>

namespace sm::dump {

// slidemill-dump deck FILE [--base-url URL]: the deck Slidemill makes of the
// file, as JSON. Answers the exit code.
int runDeckDump(const QStringList& args);
// slidemill-dump diff OLD NEW: what changed between two versions of a file
// ("-" as OLD: the first read).
int runDiffDump(const QStringList& args);

} // namespace sm::dump
