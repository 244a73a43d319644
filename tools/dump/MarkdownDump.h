#pragma once

#include <QStringList>
#include <QUrl>

namespace sm::dump {

// slidemill-dump markdown FILE [--base-url URL]: prints the element tree of
// the file as the deck parser sees it. Answers the exit code.
int runMarkdownDump(const QStringList& args);

// The element tree of the text with the user's Markdown switches.
QString markdownDump(const QString& text, const QUrl& baseURL);

} // namespace sm::dump
