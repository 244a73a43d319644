#pragma once
// Makes the poster file of a movie (format 2): the movie is played without
// sound until its first frame arrives, and that frame is written as a PNG
// that records the movie's natural size (MoviePoster.h). The player is
// event-driven on the main thread, so no pool thread waits for a decoder.
//
// At most two movies are opened at once; further jobs wait their turn in
// arrival order. A job that has no frame after the time-out, or whose movie
// cannot be played, logs "Error generating poster image: ..." and leaves no
// file. Every job ends exactly once, file or not.

#include "rendering/assets/AssetFormatProducer.h"

#include <QObject>

#include <chrono>
#include <deque>
#include <memory>

namespace sm {

class PosterImageOperation : public AssetFormatProducer {
public:
    static constexpr int MaximumConcurrentJobs = 2;
    static constexpr std::chrono::milliseconds DefaultTimeout{10'000};

    PosterImageOperation();
    ~PosterImageOperation() override;

    // Main thread.
    void start(const AssetInfo& asset, const QUrl& localSource, const QUrl& destination, std::function<void()> done) override;

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    int runningJobCount() const { return m_running; }
    int waitingJobCount() const { return int(m_waiting.size()); }

    // One poster made now, for the tools: runs an event loop until the
    // file is written or the job failed; says whether the file was written.
    static bool makePoster(const QUrl& movie, const QUrl& destination, std::chrono::milliseconds timeout = DefaultTimeout);

private:
    struct Job {
        QUrl source;
        QUrl destination;
        std::function<void()> done;
    };
    void startWaitingJobs();
    void jobEnded(const Job& job);

    std::unique_ptr<QObject> m_context; // parent of the running grabbers
    std::deque<Job> m_waiting;
    int m_running = 0;
    std::chrono::milliseconds m_timeout = DefaultTimeout;
};

} // namespace sm
