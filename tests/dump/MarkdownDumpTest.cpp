// `slidemill-dump markdown` parses with the user's switches, as `deck` does.
#include "MarkdownDump.h"

#include "foundation/RezovadorIdeConfiguration.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::dump;

// Each row's Markdown goes through markdownDump three times: with its switch untouched, with it
// set to false in the shared UserDefaults, and with that value removed again. The marker text must
// be there, vanish and come back, which shows that the switch is on by default and is read anew on
// a later call.
TEST(MarkdownDump, HonoursTheUserSwitches)
{
    const struct {
        const QString* key;
        const char* markdown;
        const char* shownWhenOn;
    } rows[] = {
        {&RezovadorIdeConfiguration::TablesEnabledKey, "| a |\n|---|\n| 1 |\n", "Table\n"},
        {&RezovadorIdeConfiguration::SlideConfigurationEnabledKey, "[.autoscale: true]\n\nText\n", "CommandWithValue"},
        {&RezovadorIdeConfiguration::ThemeOverrideEnabledKey, "[.background-color: #ff0000]\n\nText\n", "CommandWithValue"},
    };
    UserDefaults& defaults = UserDefaults::standard();
    const QUrl base = QUrl::fromLocalFile(QStringLiteral("/talk/"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key->toStdString());
        const QString markdown = QString::fromUtf8(row.markdown);
        EXPECT_TRUE(markdownDump(markdown, base).contains(QLatin1String(row.shownWhenOn)));
        defaults.setValue(*row.key, false);
        EXPECT_FALSE(markdownDump(markdown, base).contains(QLatin1String(row.shownWhenOn)));
        // The defaults outlive this test, so a value left here would keep the switch off for
        // whatever runs next.
        defaults.removeValue(*row.key);
        EXPECT_TRUE(markdownDump(markdown, base).contains(QLatin1String(row.shownWhenOn)));
    }
}
