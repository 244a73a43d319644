#pragma once
// Shared by the custom theme tests: themes made from source text, and a
// capture of the log lines written while it lives.

#include "platform/Log.h"
#include "themes/CustomStylesheet.h"
#include "themes/CustomTheme.h"

#include "Orvex/StylesheetParser.h"
#include "common/EventLoop.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace sm::test {

// The log lines written while it lives.
class LogCapture {
public:
    LogCapture()
        : m_logger(std::make_shared<FunctionLogger>([this](LogLevel, const QString& message) { m_lines << message; }))
    {
        Log::shared().addLogger(m_logger);
    }
    ~LogCapture() { Log::shared().removeLogger(m_logger); }
    const QStringList& lines() const { return m_lines; }
    QStringList linesStartingWith(const QString& prefix) const
    {
        QStringList found;
        for (const QString& line : m_lines)
            if (line.startsWith(prefix))
                found << line;
        return found;
    }

private:
    QStringList m_lines;
    std::shared_ptr<Logger> m_logger;
};

// The first object of that name in the source; the source must parse.
inline orvex::StylesheetObjectPtr objectNamed(const QString& source, const QString& name)
{
    orvex::ParseError error;
    const auto objects = orvex::StylesheetParser(source).parse(&error);
    EXPECT_TRUE(objects) << error.message.toStdString() << " at " << error.location;
    if (objects)
        for (const auto& object : *objects)
            if (object->name() == name)
                return object;
    return nullptr;
}

// A custom theme of the source's two objects (a missing "colorScheme" is an empty one).
inline std::shared_ptr<CustomTheme> customThemeFromSource(const QString& source, const QString& name = QStringLiteral("Test"))
{
    auto scheme = objectNamed(source, QStringLiteral("colorScheme"));
    if (!scheme)
        scheme = std::make_shared<const orvex::StylesheetObject>(std::vector<orvex::StylesheetFunctionPtr>{}, QStringLiteral("colorScheme"));
    return std::make_shared<CustomTheme>(name, objectNamed(source, QStringLiteral("stylesheet")), scheme);
}

// The stylesheet the theme makes for the slide, through a deck preparation.
inline std::shared_ptr<const CustomStylesheet> customStylesheetFor(Theme& theme, const SlidePtr& slide)
{
    const auto deck = SlideDeck::slideDeckWithSlides({slide}, SlideDeckOptions::optionsWithKeyValuePairs({}, QUrl()));
    theme.prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio16x9);
    return std::dynamic_pointer_cast<const CustomStylesheet>(theme.stylesheetForSlide(deck->slides().front().get()));
}

} // namespace sm::test
