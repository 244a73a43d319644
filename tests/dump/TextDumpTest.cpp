// What `slidemill-dump text FILE --slide N -o OUT.png` draws: the slide's
// text items stacked at the reference width, in every built-in theme.
#include "TextDump.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm::dump;

namespace {

const QString galleryPath = QStringLiteral(SLIDEMILL_SOURCE_DIR "/tests/rendering/data/text-gallery.md");

// Runs 19 themes times 2 aspects times 7 slides, 266 drawings in all. The ASSERT checks leave the
// whole test at the first failure, and the trace then names the theme, aspect and slide that
// caused it.
TEST(TextDump, DrawsEverySlideOfTheGalleryAtTheReferenceWidthInEveryBuiltInTheme)
{
    // The list is split at commas alone, so a name with spaces such as "olive green" stays one
    // argument after --theme.
    const QStringList themes = QStringLiteral("work,simple,libre,huerta,ostrich,courier,titillium,fira,merriweather,next,olive green,"
                                              "plain jane,business class,zurich,poster,franziska,letters from sweden,sketchnote,scherzkeks")
                                   .split(QLatin1Char(','));
    for (const QString& theme : themes) {
        for (const QString& aspect : {QStringLiteral("16:9"), QStringLiteral("4:3")}) {
            for (int slide = 1; slide <= 7; ++slide) {
                SCOPED_TRACE(QStringLiteral("%1 %2 slide %3").arg(theme, aspect).arg(slide).toStdString());
                const auto request = parseTextDumpArguments({galleryPath, QStringLiteral("--slide"), QString::number(slide), QStringLiteral("-o"),
                                                             QStringLiteral("unused.png"), QStringLiteral("--theme"), theme,
                                                             QStringLiteral("--aspect"), aspect});
                ASSERT_TRUE(request);
                QString error;
                const QImage image = textDump(*request, &error);
                ASSERT_FALSE(image.isNull()) << error.toStdString();
                // The width depends on the aspect and not on the theme or slide. The height has
                // just a lower bound, because the stack grows with the items on the slide.
                EXPECT_EQ(image.width(), aspect == QLatin1String("4:3") ? 1024 : 1280);
                EXPECT_GT(image.height(), 100);
            }
        }
    }
}

TEST(TextDump, WritesAPngAndRefusesSlidesTheTalkLacks)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("text.png"));
    // Exit code 0 alone would not show that a file was written, so the output is loaded again as
    // an image below.
    EXPECT_EQ(runTextDump({galleryPath, QStringLiteral("--slide"), QStringLiteral("5"), QStringLiteral("--step"), QStringLiteral("1"),
                           QStringLiteral("-o"), output}),
              0);
    EXPECT_FALSE(QImage(output).isNull());
    // The two failure codes differ. 99 is a well-formed number but the talk has no such slide,
    // which gives 1. 0 is refused with 2, the same code as a call without -o, so slide numbers
    // start at 1.
    EXPECT_EQ(runTextDump({galleryPath, QStringLiteral("--slide"), QStringLiteral("99"), QStringLiteral("-o"), output}), 1);
    EXPECT_EQ(runTextDump({galleryPath, QStringLiteral("--slide"), QStringLiteral("0"), QStringLiteral("-o"), output}), 2);
    EXPECT_EQ(runTextDump({galleryPath, QStringLiteral("--slide"), QStringLiteral("1")}), 2);
}

} // namespace
