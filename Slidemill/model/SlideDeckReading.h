#pragma once
// The whole road from a presentation's text to its deck, as the document
// takes it on every read: parse with a fresh deck parser, build the deck
// with slide ranges in positions of the text.

#include "model/SlideDeck.h"

#include <QString>
#include <QUrl>

namespace sm {

class SlideDeckParser;

// parser: a fresh one when none is given (the program's keys and switches).
SlideDeckPtr slideDeckFromText(const QString& text, const QUrl& baseURL, SlideDeckParser* parser = nullptr);

} // namespace sm
