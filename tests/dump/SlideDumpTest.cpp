// What `slidemill-dump slide FILE --slide N -o OUT.png` paints: one whole
// slide at the reference size of the aspect.
#include "SlideDump.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm::dump;

namespace {

// Paints slides of the gallery talk in memory with slideDump, and to disk with runSlideDump. The
// first path takes a parsed request and returns an image, which is measured and searched for ink;
// the second takes raw arguments and answers with an exit code.
const QString galleryPath = QStringLiteral(SLIDEMILL_SOURCE_DIR "/tests/rendering/data/slide-gallery.md");

TEST(SlideDump, PaintsTheSlideAtTheReferenceSizeOfTheAspect)
{
    for (const QString& aspect : {QStringLiteral("16:9"), QStringLiteral("4:3")}) {
        SCOPED_TRACE(aspect.toStdString());
        // slideDump hands back the picture, so the output name merely completes the arguments.
        const auto request = parseTextDumpArguments({galleryPath, QStringLiteral("--slide"), QStringLiteral("2"), QStringLiteral("-o"),
                                                     QStringLiteral("unused.png"), QStringLiteral("--aspect"), aspect});
        ASSERT_TRUE(request);
        QString error;
        const QImage image = slideDump(*request, &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        EXPECT_EQ(image.size(), aspect == QLatin1String("4:3") ? QSize(1024, 768) : QSize(1280, 720));
        // The fit header covers much of the slide's upper half.
        int ink = 0;
        // Counts the pixels of the upper half that differ from the one at (1, 1), which is taken
        // as background.
        for (int y = 0; y < image.height() / 2; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixel(x, y) != image.pixel(1, 1);
        // At 1280 x 720 more than 46080 pixels must differ, a twentieth of the slide or a tenth of
        // the half searched.
        EXPECT_GT(ink, image.width() * image.height() / 20);
    }
}

TEST(SlideDump, WritesAPngAndRefusesSlidesTheTalkLacks)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("slide.png"));
    EXPECT_EQ(runSlideDump({galleryPath, QStringLiteral("--slide"), QStringLiteral("3"), QStringLiteral("--step"), QStringLiteral("0"),
                            QStringLiteral("-o"), output}),
              0);
    EXPECT_FALSE(QImage(output).isNull());
    // A slide that the talk lacks exits with 1; arguments without an output, as in the next check,
    // exit with 2.
    EXPECT_EQ(runSlideDump({galleryPath, QStringLiteral("--slide"), QStringLiteral("99"), QStringLiteral("-o"), output}), 1);
    EXPECT_EQ(runSlideDump({galleryPath, QStringLiteral("--slide"), QStringLiteral("1")}), 2);
}

} // namespace
