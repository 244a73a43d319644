#pragma once
// Letting a media player go without stalling the main thread. Stopping or
// deleting a player whose movie plays waits for its decoding pipeline to
// wind down (a third of a second and more), which would freeze the slide
// that replaces it. A player that was started is paused instead (which
// returns at once) and deleted, with its video sink and audio output, once
// the pause has settled; one never started is deleted from the event loop.

#include <QObject>

#include <chrono>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace sm {

// How long a paused player is kept before it is deleted.
inline constexpr std::chrono::milliseconds MediaPlayerReleaseDelay{500};

void releaseMediaPlayer(std::unique_ptr<QMediaPlayer> player, std::unique_ptr<QVideoSink> sink,
                        std::unique_ptr<QAudioOutput> audio);

} // namespace sm
