#pragma once
// The talk a command works on: its file read by the program's rules for
// reading a presentation, its deck, and the theme and aspect ratio it is
// shown in; the file is only ever read.

#include "model/SlideDeck.h"
#include "themes/AspectRatio.h"
#include "themes/Theme.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace sm::app {

// The deck of the file at path; null with the reading rules' message when
// the file is refused. beforeReading, when given, sees the text first.
SlideDeckPtr readTalk(const QString& path, QString* problem, const std::function<void(const QString& text)>& beforeReading = {});

// The file's URL, absolute.
QUrl talkURL(const QString& path);

// The theme the deck's metadata names, else the one the file's attributes
// remember, else the registry's first.
Theme::Ptr talkTheme(const SlideDeck& deck, const QUrl& url);

// The aspect ratio the file's attributes remember; 16:9 when they name none.
AspectRatio talkAspectRatio(const QUrl& url);

} // namespace sm::app
