#pragma once
// A deck as JSON, for `slidemill-dump deck` and the reference files of the
// tests: each slide's range, options, build steps, elements (numbered in
// pre-order, so that roles and hidden elements can name them), roles, flags
// and assets. The same input always gives the same text.

#include "model/SlideDeck.h"
#include "model/SlideDeckDiff.h"

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace sm {

QJsonObject deckJson(const SlideDeck& deck);
QJsonObject slideJson(const Slide& slide);
// What changed between two versions: deleted and inserted slide indexes
// (null for "all"), and whether the options or the default theme changed.
QJsonObject deckDiffJson(const SlideDeckDiff& diff);

// "#RRGGBB", or "#RRGGBBAA" when not opaque; [r, g, b, a] for an
// extended-range colour; null for no colour.
QJsonValue colorJson(const std::optional<QColor>& color);

} // namespace sm
