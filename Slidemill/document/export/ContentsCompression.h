#pragma once
// Compressing rewritten page contents. The text pass rewrites every page
// that shows text, and compressing the rewritten contents costs more than
// rewriting them: they are compressed at zlib's fastest level (a few per
// cent larger than Qt's), and a huge page's on a thread of its own while
// the rewriting goes on (PipelineOnThread, which also lets a huge page be
// inflated and rewritten on two threads).

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pipeline.hh>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace sm {

// Deflates what is written to it into a string, as a zlib stream.
class ContentsDeflate : public Pipeline {
public:
    explicit ContentsDeflate(std::string& output);
    ~ContentsDeflate() override;
    ContentsDeflate(const ContentsDeflate&) = delete;
    ContentsDeflate& operator=(const ContentsDeflate&) = delete;

    void write(unsigned char const* data, size_t length) override;
    void finish() override;

private:
    void deflateInput(unsigned char const* data, std::size_t length, int flush);

    struct Stream;
    std::unique_ptr<Stream> m_stream;
    std::string& m_output;
};

// Hands what is written to it, a piece of a megabyte at a time, to next on
// a thread of its own, holding a few pieces at most. A failure of next is
// thrown by the write or finish after it.
class PipelineOnThread : public Pipeline {
public:
    explicit PipelineOnThread(Pipeline& next);
    ~PipelineOnThread() override;
    PipelineOnThread(const PipelineOnThread&) = delete;
    PipelineOnThread& operator=(const PipelineOnThread&) = delete;

    void write(unsigned char const* data, size_t length) override;
    void finish() override;

private:
    void handOn(bool last);
    void run();
    void stop();

    Pipeline& m_next;
    std::string m_piece;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_pieces;
    bool m_finished = false;
    // Whether finish was called: a pipeline let go of without it leaves
    // next unfinished.
    bool m_complete = false;
    bool m_done = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace sm
