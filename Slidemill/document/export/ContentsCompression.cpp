/*
 * ContentsDeflate runs bytes through zlib into the caller's string. PipelineOnThread gathers
 * writes into pieces on the calling thread and passes them through a bounded queue, guarded by one
 * mutex, to a worker that writes them to the next pipeline. finish() must end the writes: it hands
 * on the remainder, joins the worker and rethrows its failure.
 */
#include "document/export/ContentsCompression.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace sm {

namespace {

constexpr std::size_t PieceSize = 1 << 20;
constexpr std::size_t MostPiecesWaiting = 4;

} // namespace

struct ContentsDeflate::Stream {
    z_stream z{};
};

// The output is held by reference and must outlive this object.
ContentsDeflate::ContentsDeflate(std::string& output)
    : Pipeline("compress contents", nullptr)
    , m_stream(std::make_unique<Stream>())
    , m_output(output)
{
    if (deflateInit(&m_stream->z, Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("cannot start compressing page contents");
}

ContentsDeflate::~ContentsDeflate() { deflateEnd(&m_stream->z); }

void ContentsDeflate::write(unsigned char const* data, size_t length) { deflateInput(data, length, Z_NO_FLUSH); }

void ContentsDeflate::finish() { deflateInput(nullptr, 0, Z_FINISH); }

void ContentsDeflate::deflateInput(unsigned char const* data, std::size_t length, int flush)
{
    z_stream& z = m_stream->z;
    // Compressed into a buffer of its own and appended: growing the
    // output by a step and shrinking it again would clear every step.
    unsigned char compressed[1 << 14];
    do {
        // zlib counts in 32 bits.
        const std::size_t now = std::min<std::size_t>(length, 1U << 30);
        z.next_in = const_cast<unsigned char*>(data);
        z.avail_in = uInt(now);
        // The caller's flush goes with the last chunk only: 2.5 GiB is fed as 1, 1 and 0.5 GiB,
        // and Z_FINISH any earlier would end the stream too soon.
        const int pieceFlush = now == length ? flush : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            z.next_out = compressed;
            z.avail_out = uInt(sizeof compressed);
            result = deflate(&z, pieceFlush);
            if (result == Z_STREAM_ERROR)
                throw std::runtime_error("cannot compress page contents");
            // A full buffer may mean more output is pending, so deflate is asked again. Finishing
            // also repeats until zlib reports the end of the stream.
            m_output.append(reinterpret_cast<const char*>(compressed), sizeof compressed - z.avail_out);
        } while (z.avail_out == 0 || (pieceFlush == Z_FINISH && result != Z_STREAM_END));
        data += now;
        length -= now;
    } while (length > 0);
}

PipelineOnThread::PipelineOnThread(Pipeline& next)
    : Pipeline("contents on a thread", &next)
    , m_next(next)
    , m_thread([this] { run(); })
{
}

PipelineOnThread::~PipelineOnThread() { stop(); }

// Runs from finish() and again from the destructor, hence the joinable check. Pieces still queued
// are written before the worker leaves, unless it failed.
void PipelineOnThread::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void PipelineOnThread::write(unsigned char const* data, size_t length)
{
    m_piece.append(reinterpret_cast<const char*>(data), length);
    if (m_piece.size() >= PieceSize)
        handOn(false);
}

void PipelineOnThread::finish()
{
    handOn(true);
    {
        std::lock_guard lock(m_mutex);
        // Set before stop(), since the worker reads it once it finds the queue empty and
        // m_finished set; otherwise next would not be finished.
        m_complete = true;
    }
    stop();
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void PipelineOnThread::handOn(bool last)
{
    std::unique_lock lock(m_mutex);
    // A full queue holds the writer back. A failed worker takes no more pieces, so m_done ends the
    // wait too.
    m_changed.wait(lock, [&] { return m_pieces.size() < MostPiecesWaiting || m_done; });
    if (m_failure)
        std::rethrow_exception(m_failure);
    if (!m_piece.empty())
        m_pieces.push_back(std::move(m_piece));
    m_piece = std::string();
    // The spare 64 KiB lets a write that crosses the megabyte fit without reallocating.
    m_piece.reserve(last ? 0 : PieceSize + (1 << 16));
    lock.unlock();
    m_changed.notify_all();
}

void PipelineOnThread::run()
{
    try {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return !m_pieces.empty() || m_finished; });
            if (m_pieces.empty()) {
                if (!m_complete)
                    return;
                break;
            }
            std::string piece = std::move(m_pieces.front());
            m_pieces.pop_front();
            // Unlocked before the slow write, so the other thread can queue pieces meanwhile.
            lock.unlock();
            m_changed.notify_all();
            m_next.write(reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
        }
        m_next.finish();
    } catch (...) {
        std::lock_guard lock(m_mutex);
        m_failure = std::current_exception();
        m_done = true;
        m_pieces.clear();
        m_changed.notify_all();
    }
}

} // namespace sm
