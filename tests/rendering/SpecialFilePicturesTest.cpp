// Pictures a talk names that are no pictures at all: a FIFO (whose open
// would wait for a writer for good), a link to /dev/zero (which never ends)
// and a file larger than any picture. Every reader refuses them at once with
// the reason, and the thumbnail maker leaves no link that would lead a later
// reader there.
#include "AssetTestSupport.h"
#include "model/SlideDisplayMode.h"
#include "rendering/assets/DecodedPictureCache.h"
#include "rendering/media/DownSampleOperation.h"
#include "rendering/media/PictureFile.h"
#include "rendering/media/SlideMediaGifView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace sm::test {
namespace {

// Runs the read on a thread of its own; when it has not returned within a
// few seconds it is waiting on the FIFO, which is then opened for writing
// and closed, so the reader sees an empty file and the test can end.
bool returnsWithoutWaiting(const QString& fifo, const std::function<void()>& read)
{
    std::atomic<bool> done{false};
    std::thread reader([&] {
        read();
        done = true;
    });
    const bool inTime = waitUntil([&] { return done.load(); }, 5000);
    if (!inTime) {
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    reader.join();
    return inTime;
}

class SpecialFilePictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        fifo = folder.filePath(QStringLiteral("pipe.png"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        zero = folder.filePath(QStringLiteral("zero.png"));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
        // A PNG's signature, then nothing for more than a picture may take
        // (a sparse file: it costs no disk).
        huge = folder.filePath(QStringLiteral("huge.png"));
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG\r\n\x1a\n");
        ASSERT_TRUE(file.resize(maximumPictureFileSize + 1));
    }

    struct Case {
        QString path;
        QString reason;
    };
    std::vector<Case> cases() const
    {
        return {{fifo, QStringLiteral("not a regular file")},
                {zero, QStringLiteral("not a regular file")},
                {huge, QStringLiteral("larger than 512 MiB")}};
    }

    QTemporaryDir folder;
    QString fifo;
    QString zero;
    QString huge;
};

TEST_F(SpecialFilePictures, EveryReaderRefusesThemAtOnceAndSaysWhy)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.path.toStdString());
        const QUrl url = QUrl::fromLocalFile(c.path);
        EXPECT_EQ(pictureFileProblem(c.path), c.reason);

        CapturedLog log;
        DecodedPicturePtr decoded;
        EXPECT_TRUE(returnsWithoutWaiting(fifo, [&] { decoded = DecodedPictureCache().picture(url); }));
        EXPECT_FALSE(decoded);
        EXPECT_TRUE(log.contains(c.reason)) << log.lines().join(QLatin1Char('\n')).toStdString();

        std::optional<ImageWithPointSize> cached;
        EXPECT_TRUE(returnsWithoutWaiting(fifo, [&] { cached = cachedImageWithPointSize(url); }));
        EXPECT_FALSE(cached);

        int frames = -1;
        EXPECT_TRUE(returnsWithoutWaiting(fifo, [&] { frames = SlideMediaGifView(url, SlideDisplayMode::Preview, 0, 0, 1.0).numberOfFrames(); }));
        EXPECT_EQ(frames, 0);
    }
}

TEST_F(SpecialFilePictures, TheThumbnailMakerLeavesNothingToFollow)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.path.toStdString());
        const QString thumbnail = folder.filePath(QFileInfo(c.path).fileName() + QStringLiteral(".thumbnail.png"));
        CapturedLog log;
        EXPECT_TRUE(returnsWithoutWaiting(fifo, [&] { DownSampleOperation::downSample(c.path, thumbnail); }));
        // Neither a thumbnail nor the link that marks a file that is no picture.
        EXPECT_FALSE(QFileInfo(thumbnail).exists() || QFileInfo(thumbnail).isSymLink());
        EXPECT_TRUE(log.contains(c.reason)) << log.lines().join(QLatin1Char('\n')).toStdString();
    }
    // A movie is only ever played from a regular file, of any size.
    EXPECT_EQ(pictureFileProblem(fifo, true), QStringLiteral("not a regular file"));
    EXPECT_EQ(pictureFileProblem(huge, true), std::nullopt);
}

} // namespace
} // namespace sm::test
