#pragma once

#include "model/SlideDeck.h"
#include "themes/AbstractStylesheet.h"

#include <QJsonObject>
#include <QStringList>
#include <QUrl>

#include <optional>

class QIODevice;

namespace sm::dump {

// slidemill-dump deck FILE [--base-url URL] [--styles [--theme T] [--aspect A] [--step N]]
struct DeckDumpRequest {
    QString path;
    // Where relative links and images are found; the file's folder when empty.
    QUrl baseURL;
    // Adds each slide's stylesheet and each text element's styled string.
    bool styles = false;
    // "work", "work:scheme3" or a theme package folder; the deck's own theme
    // when absent.
    std::optional<QString> theme;
    AspectRatio aspectRatio = AspectRatio::Ratio16x9;
    // The build step whose hidden elements the styled text shows; the last
    // step (nothing hidden) when absent or past a slide's last step.
    std::optional<std::uint64_t> buildStep;
};
// The text of a presentation file, read by the program's own rules (a
// regular file of UTF-8 text up to 16 MiB, never waiting on a FIFO); none
// with the program's message when it is refused.
std::optional<QString> readTalkText(const QString& path, QString* error);
// The deck of the presentation file, read with the program's standard
// settings; null with a message when the file cannot be read.
SlideDeckPtr readSlideDeck(const QString& path, const QUrl& baseURL, QString* error);

// None for arguments that do not make a request.
std::optional<DeckDumpRequest> parseDeckDumpArguments(const QStringList& args);
// The deck Slidemill makes of the file, as JSON; none with a message when the
// file cannot be read or the theme is unknown.
std::optional<QJsonObject> deckDump(const DeckDumpRequest& request, QString* error);
// Writes what deckDump makes, in the same text, slide by slide; false with a
// message when the file cannot be read, the theme is unknown or a write fails.
bool writeDeckDump(const DeckDumpRequest& request, QIODevice& out, QString* error);
// Prints the dump; answers the exit code.
int runDeckDump(const QStringList& args);
// slidemill-dump diff OLD NEW: what changed between two versions of a file
// ("-" as OLD: the first read).
int runDiffDump(const QStringList& args);

} // namespace sm::dump
