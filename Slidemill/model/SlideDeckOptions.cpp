/*
 * Sorts the header's pairs by lower-cased key, one pass in order. Footer text is parsed and
 * transformed into slide elements, a theme value becomes a descriptor, and the rest goes into the
 * map that flags are later read from.
 */
#include "model/SlideDeckOptions.h"

#include "model/MarkdownTransform.h"
#include "model/SlideDeckParser.h"

namespace sm {

namespace {
QString trimmed(const QString& s) { return s.trimmed(); }
} // namespace

ThemeDescriptor SlideDeckOptions::themeDescriptorFromString(const QString& value)
{
    // "Fira, 3" gives the name "fira" and the variant "scheme3"; with no comma the variant stays
    // absent. Splitting yields at least one piece, so the first is there even for an empty value.
    const QStringList pieces = value.toLower().split(QLatin1Char(','));
    std::optional<QString> variant;
    if (pieces.size() >= 2)
        variant = QStringLiteral("scheme") + trimmed(pieces.at(1));
    return ThemeDescriptor(trimmed(pieces.at(0)), variant);
}

SlideDeckOptions SlideDeckOptions::optionsWithKeyValuePairs(const KeyValuePairs& pairs, const QUrl& baseURL)
{
    SlideDeckOptions options;
    for (const auto& [rawKey, value] : pairs) {
        const QString key = rawKey.toLower();
        if (key == QLatin1String("footer")) {
            SlideDeckParser parser;
            SlideElements footer;
            for (const auto& element : parser.parseMarkdownString(value, baseURL)) {
                const auto part = MarkdownElementTransform::transformedElements(*element, false);
                footer.insert(footer.end(), part.begin(), part.end());
            }
            // Assigned rather than appended, so a second footer line replaces the first.
            options.m_footerElements = std::move(footer);
        } else if (key == QLatin1String("theme")) {
            options.m_defaultThemeDescriptor = themeDescriptorFromString(value);
        } else {
            options.m_configuration.insert(key, value);
        }
    }
    return options;
}

bool SlideDeckOptions::configurationFlagValueForKeys(const QStringList& keys) const
{
    for (const auto& key : keys) {
        // Keys are matched as given against lower-cased ones. A key present with "false" or "True"
        // ends the search with off.
        const auto it = m_configuration.constFind(key);
        if (it != m_configuration.constEnd())
            return *it == QLatin1String("true");
    }
    return false;
}

} // namespace sm
