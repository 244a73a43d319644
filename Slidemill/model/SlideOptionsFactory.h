#pragma once
// A slide's options from its command elements, with the deck's options as
// fallback. A slide command reads its value leniently ("yes", "1", "true"
// are on; no value at all is on), while the header counts only "true".

#include "markdown/MarkdownElement.h"
#include "model/SlideDeckOptions.h"
#include "model/SlideOptions.h"

#include <QColor>

namespace sm::SlideOptionsFactory {

SlideOptions optionsFromElements(const MarkdownElementList& commands, const SlideDeckOptions& deckOptions);
bool boolValueForConfigurationWithKeys(const QStringList& keys, const SlideDeckOptions& deckOptions,
                                       const MarkdownElementList& commands);
// The first command whose key, lower-cased, is one of the keys.
MarkdownElementPtr markdownElementFromElements(const MarkdownElementList& commands, const QStringList& keys);
std::optional<SlideElements> footerElementsValueFromElements(const MarkdownElementList& commands,
                                                             const SlideDeckOptions& deckOptions);
ThemeOverride themeOverrideFromElements(const MarkdownElementList& commands, const SlideDeckOptions& deckOptions);
std::optional<QString> colorStringFromElements(const MarkdownElementList& commands, const SlideDeckOptions& deckOptions,
                                               const QString& key);
// A colour name of the fixed table (case-sensitive: "red", "darkGray"), else
// six hexadecimal digits with or without "#"; unreadable text gives black.
std::optional<QColor> colorFromString(const std::optional<QString>& string);

// The lenient reading of a command value: after white space, a sign and
// leading zeros, on for Y, y, T, t or a digit 1 to 9.
bool stringBoolValue(const QString& value);

} // namespace sm::SlideOptionsFactory
