// The formula pictures read ahead on a pool: what the cache answers after a
// prefetch is what it answers without one, for files that decode, files
// that do not, and a formula whose file is not the one read ahead.
#include "rendering/scripting/FormulaPictureCache.h"
#include "AssetTestSupport.h"
#include "common/TestFiles.h"
#include "rendering/scripting/RenderedFormula.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace sm::test {
namespace {

RenderedFormula squareFormula(double side, double verticalOffset)
{
    RenderedFormula formula;
    formula.size = QSizeF(side, side);
    formula.verticalOffset = verticalOffset;
    formula.svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect x=\"1\" y=\"2\" width=\"%1\" "
                                 "height=\"7\"/></svg>")
                      .arg(side / 4)
                      .toUtf8();
    return formula;
}

// What a picture draws: its recorded commands, size and offset.
struct Drawn {
    QByteArray commands;
    QSizeF size;
    double verticalOffset = 0.0;
    bool operator==(const Drawn&) const = default;
};

std::optional<Drawn> drawn(const std::shared_ptr<const FormulaPicture>& picture)
{
    if (!picture)
        return std::nullopt;
    const ImageRepresentation& representation = picture->image.representations().at(0);
    return Drawn{QByteArray(representation.picture.data(), representation.picture.size()), representation.size, picture->verticalOffset};
}

TEST(FormulaPictureCacheTest, APrefetchedFormulaIsTheOneReadWhenAsked)
{
    QTemporaryDir folder;
    const QString good = writeTestFile(folder, QStringLiteral("good"), squareFormula(12, 3).archive());
    const QString other = writeTestFile(folder, QStringLiteral("other"), squareFormula(20, -2).archive());
    const QString truncated = writeTestFile(folder, QStringLiteral("truncated"), squareFormula(12, 3).archive().chopped(8));
    RenderedFormula badSvg = squareFormula(12, 3);
    badSvg.svg = QByteArrayLiteral("<svg");
    const QString unparsed = writeTestFile(folder, QStringLiteral("unparsed"), badSvg.archive());
    struct Case {
        const char* name;
        QString prefetched; // the file read ahead under the key
        QString asked;      // the file the key is asked with
    };
    const Case cases[] = {
        {"a formula", good, good},
        {"a file of no formula", truncated, truncated},
        {"an SVG that does not parse", unparsed, unparsed},
        {"another file than the one read ahead", good, other},
    };
    for (const Case& c : cases) {
        FormulaPictureCache plain;
        const std::optional<Drawn> expected = drawn(plain.picture(QStringLiteral("key"), c.asked));

        FormulaPictureCache cache;
        QThreadPool pool;
        CapturedLog log;
        cache.prefetch({{QStringLiteral("key"), c.prefetched}}, pool);
        const std::optional<Drawn> got = drawn(cache.picture(QStringLiteral("key"), c.asked));
        EXPECT_EQ(got, expected) << c.name;
        EXPECT_EQ(cache.count(), expected ? 1 : 0) << c.name;
        // A file that gives no picture is said so, as without the prefetch.
        EXPECT_EQ(log.contains(c.asked), !expected) << c.name;
        // Kept: asked again, the same picture without a read.
        if (expected) {
            QFile file(c.asked);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray contents = file.readAll();
            file.close();
            QFile::remove(c.asked);
            EXPECT_EQ(drawn(cache.picture(QStringLiteral("key"), c.asked)), expected) << c.name;
            writeTestFile(folder, QFileInfo(c.asked).fileName(), contents);
        }
        pool.waitForDone();
    }
}

// A formula asked for before the pool got to it, its threads busy with
// other work, is read by the one asking instead of waited for.
TEST(FormulaPictureCacheTest, AFormulaTheBusyPoolHasNotReachedIsReadAtOnce)
{
    QTemporaryDir folder;
    const QString path = writeTestFile(folder, QStringLiteral("formula"), squareFormula(12, 3).archive());
    FormulaPictureCache plain;
    const std::optional<Drawn> expected = drawn(plain.picture(QStringLiteral("key"), path));
    ASSERT_TRUE(expected);

    FormulaPictureCache cache;
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    std::promise<void> release;
    std::atomic<bool> poolFreed{false};
    // Held until the picture is answered; the bound only keeps a failing
    // run from hanging.
    pool.start([released = release.get_future().share(), &poolFreed] {
        released.wait_for(std::chrono::seconds(10));
        poolFreed = true;
    });
    cache.prefetch({{QStringLiteral("key"), path}}, pool);
    const std::optional<Drawn> got = drawn(cache.picture(QStringLiteral("key"), path));
    EXPECT_FALSE(poolFreed);
    release.set_value();
    pool.waitForDone();
    EXPECT_EQ(got, expected);
}

// Emptied, the cache forgets what it read ahead too: a formula typeset
// again into the same file is read anew.
TEST(FormulaPictureCacheTest, ClearingDropsWhatWasReadAhead)
{
    QTemporaryDir folder;
    const QString path = writeTestFile(folder, QStringLiteral("formula"), squareFormula(12, 3).archive());
    FormulaPictureCache cache;
    QThreadPool pool;
    cache.prefetch({{QStringLiteral("key"), path}}, pool);
    pool.waitForDone();
    cache.clear();
    writeTestFile(folder, QStringLiteral("formula"), squareFormula(20, -2).archive());
    FormulaPictureCache plain;
    const std::optional<Drawn> retypeset = drawn(plain.picture(QStringLiteral("key"), path));
    ASSERT_TRUE(retypeset);
    EXPECT_EQ(drawn(cache.picture(QStringLiteral("key"), path)), retypeset);
}

} // namespace
} // namespace sm::test
