// Every built-in theme in every scheme through the styles dump: each slide
// gets a stylesheet, and every run of styled text resolves to a bundled face.
#include "DeckDump.h"

#include "foundation/Services.h"
#include "themes/ThemeManager.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::dump;

namespace {

// Four slides with different layouts: a lone header, a mix of text styles with lists, quote and
// footnote, a picture beside text, and a picture behind a header. The picture is never written to
// the folder, so styling has to work without it.
const char* const sampleDeck = R"(# A header alone

---

# Header

Text with *emphasis*, **strong**, `code`, ~~struck~~ and a [link](https://example.com)[^1].

- one
- two

1. first
2. second

> A quote

[^1]: A footnote

---

![right](picture.png)

## Beside a picture

Text

---

![](picture.png)

# Over a picture
)";

// Goes through themes, their schemes, two aspect ratios and four slides. The nested traces name
// the combination that failed.
TEST(BuiltInThemesDump, EverySchemeStylesEverySlideInBundledFaces)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deck.md"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sampleDeck);
    // Closed here because the dump reads the file by its path; bytes still in the buffer would be
    // missing from the deck.
    file.close();

    const ThemeManager& registry = Services::current().themeManager();
    // With no themes the loops would not run and the test would pass without checking anything.
    ASSERT_FALSE(registry.themes().empty());
    for (const Theme::Ptr& theme : registry.themes()) {
        const auto schemes = registry.allVariantsForThemeWithIdentifier(theme->identifier());
        ASSERT_TRUE(schemes);
        for (const ThemeVariant::Ptr& scheme : *schemes) {
            // The dump takes theme and scheme as one argument, joined by a colon.
            const QString name = theme->identifier() + QLatin1Char(':') + scheme->identifier();
            SCOPED_TRACE(name.toStdString());
            for (const char* aspect : {"16:9", "4:3"}) {
                SCOPED_TRACE(aspect);
                QString error;
                const auto request = parseDeckDumpArguments({path, "--styles", "--theme", name, "--aspect", aspect});
                ASSERT_TRUE(request);
                const auto deck = deckDump(*request, &error);
                ASSERT_TRUE(deck) << error.toStdString();
                const QJsonArray slides = (*deck)["slides"].toArray();
                // A changed slide count would mean the sample was split differently, and the
                // checks below would no longer cover the four layouts.
                ASSERT_EQ(slides.size(), 4);
                for (qsizetype i = 0; i < slides.size(); ++i) {
                    SCOPED_TRACE(i);
                    const QJsonObject slide = slides[i].toObject();
                    const QJsonObject stylesheet = slide["stylesheet"].toObject();
                    EXPECT_TRUE(stylesheet["background"].isString());
                    // A size that is absent from the JSON reads as 0.0, so this check catches a
                    // missing style as well as a zero size.
                    EXPECT_GT(stylesheet["textStyles"]["paragraph"]["size"].toDouble(), 0.0);
                    EXPECT_GT(stylesheet["textStyles"]["header1"]["size"].toDouble(), 0.0);
                    // Counts the runs that name a font. Without it, a slide with no styled text
                    // would pass, as the checks inside the loop would never run.
                    int runs = 0;
                    for (const QJsonValue& element : slide["children"].toArray()) {
                        // An element without attributed text gives an empty array here and is
                        // passed over, so pictures need no case of their own.
                        for (const QJsonValue& run : element["attributed"]["runs"].toArray()) {
                            // Line feeds between blocks may carry no attributes.
                            if (!run.toObject().contains(QStringLiteral("font")))
                                continue;
                            ++runs;
                            // The face is a string only when a bundled font was found for the
                            // family and weight; the message names both, to show which font is
                            // lacking.
                            EXPECT_TRUE(run["font"]["face"].isString()) << "no bundled face for " << run["font"]["family"].toString().toStdString()
                                                                         << " weight " << run["font"]["weight"].toInt();
                            EXPECT_GT(run["font"]["size"].toDouble(), 0.0);
                            EXPECT_TRUE(run["color"].isString());
                        }
                    }
                    EXPECT_GT(runs, 0);
                }
            }
        }
    }
}

} // namespace
