// Letting a media player go: a playing one is paused at once and deleted
// after its pause has settled; one never started goes on the next turn of
// the event loop. Its sink outlives it.
#include "rendering/media/MediaPlayerRelease.h"
#include "common/MovieClips.h"
#include "rendering/AssetTestSupport.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoSink>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

TEST(MediaPlayerReleaseTest, APlayingPlayerIsPausedAtOnceAndDeletedLater)
{
    ASSERT_TRUE(movieClips().isValid()) << movieClips().error.toStdString();
    auto player = std::make_unique<QMediaPlayer>();
    auto sink = std::make_unique<QVideoSink>();
    player->setVideoSink(sink.get());
    player->setSource(QUrl::fromLocalFile(movieClips().clip));
    player->play();
    ASSERT_TRUE(waitUntil([&] { return player->position() > 100; }));
    QPointer<QMediaPlayer> released = player.get();
    QPointer<QVideoSink> releasedSink = sink.get();
    releaseMediaPlayer(std::move(player), std::move(sink), nullptr);
    ASSERT_TRUE(released);
    EXPECT_EQ(released->playbackState(), QMediaPlayer::PausedState);
    EXPECT_TRUE(waitUntil([&] { return !released && !releasedSink; }, 3000));
}

TEST(MediaPlayerReleaseTest, APlayerNeverStartedGoesOnTheNextTurn)
{
    auto player = std::make_unique<QMediaPlayer>();
    QPointer<QMediaPlayer> released = player.get();
    releaseMediaPlayer(std::move(player), nullptr, nullptr);
    EXPECT_TRUE(released);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(released);
    releaseMediaPlayer(nullptr, nullptr, nullptr); // nothing to let go
}
