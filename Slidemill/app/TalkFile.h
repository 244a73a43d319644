#pragma once
// The talk a command works on: its file read by the program's rules for
// reading a presentation, and its deck; the file is only ever read.

#include "model/SlideDeck.h"

#include <QString>
#include <QUrl>

namespace sm::app {

// The deck of the file at path; null with the reading rules' message when
// the file is refused.
SlideDeckPtr readTalk(const QString& path, QString* problem);

// The file's URL, absolute.
QUrl talkURL(const QString& path);

} // namespace sm::app
