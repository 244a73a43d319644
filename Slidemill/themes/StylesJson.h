#pragma once
// What a theme makes of a deck, for `slidemill-dump deck FILE --styles` and
// the reference files of the tests: each slide's stylesheet (background, the
// text styles as set, layout values) and each text element's styled string,
// as JSON.

#include "model/SlideDeck.h"
#include "platform/AttributedString.h"
#include "themes/AbstractStylesheet.h"
#include "themes/Theme.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace sm {

// The fields the style sets, by their TextStyle names; unset ones are left out.
QJsonObject textStyleJson(const TextStyle& style);
// Background, text styles by name, layout values, filter and table style.
QJsonObject stylesheetJson(const Stylesheet& stylesheet);
// The string and its runs: range [start, end), font, colour, paragraph,
// baseline offset, hidden, link and the other attributes present. A run is
// split where the face that draws it changes, and names that face.
QJsonObject attributedStringJson(const AttributedString& string);

// Adds "stylesheet" to the slide's JSON and "attributed" to each of its
// top-level elements that is text, with the elements that the build step
// hides marked hidden (none: the last step, all shown). Relative links name
// files in the presentation's folder.
void addStyles(QJsonObject& slideJson, const Slide& slide, const Theme::StylesheetPtr& stylesheet,
               std::optional<std::uint64_t> buildStep = std::nullopt, const QUrl& presentationFolder = QUrl());

// The deck's JSON (deckJson) with the styles of every slide as the theme
// prepares them at the aspect ratio, and the theme's name, scheme and aspect.
// Relative links name files in the presentation's folder.
QJsonObject styledDeckJson(const SlideDeckPtr& deck, const Theme::Ptr& theme, AspectRatio aspectRatio,
                           std::optional<std::uint64_t> buildStep = std::nullopt, const QUrl& presentationFolder = QUrl());

} // namespace sm
