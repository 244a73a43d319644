#pragma once
// Stylesheets of a built-in theme for slides written in Markdown, and ways
// to show what a stylesheet holds in a failure message.

#include "foundation/RezovadorIdeConfiguration.h"
#include "model/SlideDeckReading.h"
#include "themes/AbstractStylesheet.h"
#include "themes/FontManager.h"
#include "themes/Theme.h"
#include "themes/ThemeVariant.h"

#include <QColor>
#include <QUrl>

#include <cstdlib>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace sm::test {

// The deck of the Markdown text, as if read from a file in /tmp, with the
// program's standard settings (tables and colour commands on).
inline SlideDeckPtr deckOfMarkdown(const QString& markdown)
{
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    return slideDeckFromText(markdown, QUrl::fromLocalFile(QStringLiteral("/tmp/")));
}

// The first slide of the Markdown text.
inline SlidePtr firstSlideOf(const QString& markdown)
{
    const SlideDeckPtr deck = deckOfMarkdown(markdown);
    if (!deck || deck->slides().empty())
        return nullptr;
    return deck->slides().front();
}

// A face of the bundled fonts; fails the test when the face is missing.
inline FontDescriptor bundledFont(const QString& family, FontTraits traits, qint64 weight, double size)
{
    const std::optional<FontDescriptor> font = FontManager::fontWithFamily(family, traits, weight, size);
    if (!font) {
        ADD_FAILURE() << "no bundled face " << family.toStdString() << " weight " << weight;
        return FontDescriptor{};
    }
    return *font;
}

inline TextAttributes attributesWithFont(const FontDescriptor& font, const QColor& color = QColor(Qt::black))
{
    TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    return attributes;
}

// Theme T bound to its scheme at the index and prepared for the deck of the
// text, one stylesheet per slide.
template <class T>
std::shared_ptr<T> preparedTheme(const QString& markdown, std::size_t schemeIndex = 0, AspectRatio aspectRatio = AspectRatio::Ratio16x9)
{
    auto theme = Theme::make<T>(T().variants().at(schemeIndex));
    theme->prepareStylesheetsForSlideDeck(deckOfMarkdown(markdown), aspectRatio);
    return theme;
}

// The stylesheet of class S that theme T makes for the first slide of the
// text, with the theme's scheme at `schemeIndex`.
template <class T, class S>
std::shared_ptr<S> builtinStylesheetFor(const QString& markdown, std::size_t schemeIndex = 0, AspectRatio aspectRatio = AspectRatio::Ratio16x9)
{
    const auto schemes = T().variants();
    return AbstractStylesheet::make<S>(schemes.at(schemeIndex), firstSlideOf(markdown), aspectRatio);
}

// "(type1, attribute1, relation, type2, attribute2, constant)" with hex masks.
inline std::string describe(const SlideLayoutDescriptor& d)
{
    std::ostringstream out;
    out << "(0x" << std::hex << d.type1.bits() << std::dec << ", " << d.attribute1 << ", " << d.relation << ", 0x" << std::hex << d.type2.bits()
        << std::dec << ", " << d.attribute2 << ", " << d.constant << ")";
    return out.str();
}

inline std::string describe(const LayoutDescriptorList& list)
{
    std::string text;
    for (const auto& d : list)
        text += describe(*d) + "\n";
    return text;
}

// Within one step of 255 in each of red, green and blue.
inline ::testing::AssertionResult colorNear(const QColor& actual, const QColor& expected)
{
    const QColor a = actual.toRgb(), e = expected.toRgb();
    if (actual.isValid() && std::abs(a.red() - e.red()) <= 1 && std::abs(a.green() - e.green()) <= 1 && std::abs(a.blue() - e.blue()) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (actual.isValid() ? a.name().toStdString() : std::string("no colour")) << " is not "
                                         << e.name().toStdString();
}

} // namespace sm::test
