#pragma once
// slidemill-dump watch FILE [--count N]
// Follows the file as an open presentation does and prints one JSON line per
// deck the document applies: the slides inserted and deleted (null on the
// first read, which compares with no deck), whether the deck options and the
// default theme changed, the number of slides, and the milliseconds from the
// save (the file's modification time) to the deck reaching the main thread.
// Every read that cannot use the file prints its message as a line too. The
// file is only read, never written. Runs until interrupted, or until N lines.

#include "model/SlideDeckDiff.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace sm {
class Document;
}

namespace sm::dump {

// {"event": "deck", "slides", "inserted", "deleted", "optionsChanged",
// "themeChanged", "msSinceSave"}
QJsonObject watchDeckLine(const SlideDeck& deck, const SlideDeckDiff& diff, double msSinceSave);
// {"event": "problem", "message"}
QJsonObject watchProblemLine(const QString& message);

// A document that follows the file and hands each line to the callback.
std::unique_ptr<Document> startWatching(const QString& path, std::function<void(const QJsonObject& line)> line);

// Answers the exit code.
int runWatchDump(const QStringList& args);

} // namespace sm::dump
