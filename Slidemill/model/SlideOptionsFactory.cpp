/*
 * Resolves each option from two sources, the slide's commands first and the deck's options second.
 * Commands are found through one shared lookup in which the first match wins, and the typed
 * readers for flags, footer and colours build on it. optionsFromElements gathers their results
 * into one value. Apart from constant tables nothing is kept between calls.
 */
#include "model/SlideOptionsFactory.h"

#include "model/MarkdownTransform.h"
#include "SlidemillLib/Color.h"

#include <QHash>

namespace sm::SlideOptionsFactory {

namespace {
// Keys must be written in lower case: the lookup lower-cases the command's key but not these, so a
// capital letter here would never match a command.
const QStringList slideNumberKeys{QStringLiteral("slidenumber"), QStringLiteral("slidenumbers")};
const QStringList autoScaleKeys{QStringLiteral("autoscale")};
const QStringList buildListKeys{QStringLiteral("build-lists")};
const QStringList slideCountKeys{QStringLiteral("slidecount")};
const QStringList hideFooterKeys{QStringLiteral("hide-footer")};
const QStringList footerKeys{QStringLiteral("footer")};

// Colour names as written in colour commands. A fixed table: the text of a
// presentation never picks a function to call.
const QHash<QString, QColor>& namedColors()
{
    // Built once, on the first call; the returned reference stays valid afterwards. Lookups are
    // exact, so "darkgray" is not found. "clear" is the one entry with alpha 0.
    static const QHash<QString, QColor> table{
        {QStringLiteral("black"), QColor::fromRgbF(0, 0, 0)},
        {QStringLiteral("blue"), QColor::fromRgbF(0, 0, 1)},
        {QStringLiteral("brown"), QColor::fromRgbF(0.6f, 0.4f, 0.2f)},
        {QStringLiteral("clear"), QColor::fromRgbF(0, 0, 0, 0)},
        {QStringLiteral("cyan"), QColor::fromRgbF(0, 1, 1)},
        {QStringLiteral("darkGray"), QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3)},
        {QStringLiteral("gray"), QColor::fromRgbF(0.5f, 0.5f, 0.5f)},
        {QStringLiteral("green"), QColor::fromRgbF(0, 1, 0)},
        {QStringLiteral("lightGray"), QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3)},
        {QStringLiteral("magenta"), QColor::fromRgbF(1, 0, 1)},
        {QStringLiteral("orange"), QColor::fromRgbF(1, 0.5f, 0)},
        {QStringLiteral("purple"), QColor::fromRgbF(0.5f, 0, 0.5f)},
        {QStringLiteral("red"), QColor::fromRgbF(1, 0, 0)},
        {QStringLiteral("white"), QColor::fromRgbF(1, 1, 1)},
        {QStringLiteral("yellow"), QColor::fromRgbF(1, 1, 0)},
    };
    return table;
}

// Keeps the written order. No elements give an empty list, which is still a footer, unlike
// std::nullopt.
SlideElements transformedFooter(const MarkdownElementList& elements)
{
    SlideElements result;
    for (const auto& element : elements) {
        const auto part = MarkdownElementTransform::transformedElements(*element, false);
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}
} // namespace

// Only the first character after the skipped prefix decides. " +07" skips the space, the sign and
// the zero, then reads 7 and is on; "no" stops at n and is off. One sign at most is skipped, so
// "+-1" is off.
bool stringBoolValue(const QString& value)
{
    qsizetype i = 0;
    while (i < value.size() && value.at(i).isSpace())
        ++i;
    if (i < value.size() && (value.at(i) == QLatin1Char('+') || value.at(i) == QLatin1Char('-')))
        ++i;
    while (i < value.size() && value.at(i) == QLatin1Char('0'))
        ++i;
    // Empty, blank and all-zero values such as "000" end here, before at(i) would read past the
    // text.
    if (i >= value.size())
        return false;
    const QChar c = value.at(i);
    return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t')
        || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}

MarkdownElementPtr markdownElementFromElements(const MarkdownElementList& commands, const QStringList& keys)
{
    for (const auto& command : commands) {
        const auto key = command->commandKey();
        if (key && keys.contains(key->toLower()))
            return command;
    }
    return nullptr;
}

bool boolValueForConfigurationWithKeys(const QStringList& keys, const SlideDeckOptions& deckOptions,
                                       const MarkdownElementList& commands)
{
    // A command on the slide decides alone, even to switch off what the deck switches on. The test
    // for missing content must come first, since the value is dereferenced after it.
    if (const auto command = markdownElementFromElements(commands, keys))
        return !command->content() || stringBoolValue(*command->content());
    return deckOptions.configurationFlagValueForKeys(keys);
}

std::optional<SlideElements> footerElementsValueFromElements(const MarkdownElementList& commands,
                                                             const SlideDeckOptions& deckOptions)
{
    std::optional<SlideElements> footer = deckOptions.footerElements();
    // The slide's footer replaces the deck's as a whole. A footer command without children gives
    // an empty list, so the slide still gets a footer element, with nothing in it.
    if (const auto command = markdownElementFromElements(commands, footerKeys))
        footer = transformedFooter(command->children().value_or(MarkdownElementList{}));
    // Hiding wins over both footers, the slide's own included. It is itself a flag with fallback,
    // so a slide can say "hide-footer: false" to keep a footer the deck hides.
    if (boolValueForConfigurationWithKeys(hideFooterKeys, deckOptions, commands))
        return std::nullopt;
    return footer;
}

std::optional<QString> colorStringFromElements(const MarkdownElementList& commands, const SlideDeckOptions& deckOptions,
                                               const QString& key)
{
    // A colour command without content falls through to the deck's configuration, whereas a flag
    // command without content means on.
    if (const auto command = markdownElementFromElements(commands, {key}); command && command->content())
        return command->content();
    const auto it = deckOptions.configuration().constFind(key);
    if (it != deckOptions.configuration().constEnd())
        return *it;
    return std::nullopt;
}

std::optional<QColor> colorFromString(const std::optional<QString>& string)
{
    if (!string)
        return std::nullopt;
    // Names are tried before hexadecimal digits. "red" is found in the table; "#ff0000" is not,
    // loses its one leading "#" and is read as "ff0000". Nothing is returned early only when no
    // text was given at all.
    const auto& names = namedColors();
    if (const auto it = names.constFind(*string); it != names.constEnd())
        return *it;
    QString hex = *string;
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    return colorWithHexColorString(hex);
}

ThemeOverride themeOverrideFromElements(const MarkdownElementList& commands, const SlideDeckOptions& deckOptions)
{
    const auto color = [&](const char* key) {
        return colorFromString(colorStringFromElements(commands, deckOptions, QString::fromLatin1(key)));
    };
    // All three arguments have the same type, so the compiler would not notice a swap: background,
    // text, accent.
    return ThemeOverride(color("background-color"), color("text-color"), color("accent-color"));
}

SlideOptions optionsFromElements(const MarkdownElementList& commands, const SlideDeckOptions& deckOptions)
{
    // The four flags are plain bools in the constructor's order: slide number, automatic scaling,
    // build steps, slide count. A swapped pair would still compile.
    return SlideOptions(boolValueForConfigurationWithKeys(slideNumberKeys, deckOptions, commands),
                        boolValueForConfigurationWithKeys(autoScaleKeys, deckOptions, commands),
                        boolValueForConfigurationWithKeys(buildListKeys, deckOptions, commands),
                        boolValueForConfigurationWithKeys(slideCountKeys, deckOptions, commands),
                        footerElementsValueFromElements(commands, deckOptions),
                        themeOverrideFromElements(commands, deckOptions));
}

} // namespace sm::SlideOptionsFactory
