/*
 * Registers two loggers with the shared log, writes two lines and checks that the file and line of
 * the writing code arrive with each.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sm;

namespace {

// Keeps the location each line was written from.
class LocatingLogger : public Logger {
public:
    // Counts lines that arrive without a location; the test expects none.
    void log(LogLevel, const QString&) override { ++withoutLocation; }
    void logAt(LogLevel level, const QString& message, const SourceLocation& where) override
    {
        lines.push_back({level, message, where.file_name(), where.line()});
    }
    struct Line {
        LogLevel level;
        QString message;
        std::string file;
        unsigned line;
    };
    std::vector<Line> lines;
    int withoutLocation = 0;
};

} // namespace

TEST(Log, LoggersLearnTheWritersFileAndLine)
{
    auto logger = std::make_shared<LocatingLogger>();
    auto plain = std::make_shared<FunctionLogger>([](LogLevel, const QString&) {});
    Log::shared().addLogger(logger);
    Log::shared().addLogger(plain);
    // Refers to the next line, so nothing may be put between this one and the two log calls.
    const unsigned line = __LINE__ + 1;
    logError(QStringLiteral("one"));
    logWarning(QStringLiteral("two"));
    // Removed before the assertions, since a failed one leaves the test and the shared log would
    // keep both loggers for later tests.
    Log::shared().removeLogger(logger);
    Log::shared().removeLogger(plain);

    ASSERT_EQ(logger->lines.size(), 2u);
    EXPECT_EQ(logger->lines[0].level, LogLevel::Error);
    EXPECT_EQ(logger->lines[0].message, QStringLiteral("one"));
    EXPECT_NE(logger->lines[0].file.find("LogTest.cpp"), std::string::npos) << logger->lines[0].file;
    EXPECT_EQ(logger->lines[0].line, line);
    EXPECT_EQ(logger->lines[1].line, line + 1);
    EXPECT_EQ(logger->withoutLocation, 0);
}
