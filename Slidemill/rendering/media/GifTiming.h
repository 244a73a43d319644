#pragma once
// The timing of an animated GIF, read by walking the file's blocks: each
// frame's delay from the Graphic Control Extension before it, and the loop
// count from the NETSCAPE2.0 application extension. The walk is bounded:
// it never reads past the end, and at a truncated or malformed block it
// stops and keeps the frames it has read whole.
//
// A delay of 0 hundredths means 0.1 s; any other is used as written, so 1
// is 0.01 s. A frame without a control extension lasts 0. Without a loop
// block the animation runs once; a loop count of 0 means forever.

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace sm {

struct GifFrameRange {
    double start = 0.0;
    double duration = 0.0;
    bool operator==(const GifFrameRange&) const = default;
};

struct GifTiming {
    // The data starts with a GIF signature.
    bool isGif = false;
    // One range per frame read whole, in seconds from the start of a run.
    std::vector<GifFrameRange> frames;
    // How many runs the animation makes; 0: forever.
    std::int64_t loopCount = 1;

    double totalDuration() const { return frames.empty() ? 0.0 : frames.back().start + frames.back().duration; }
    // Keeps the first `count` frames (when there are more).
    void truncate(std::size_t count);
};

GifTiming readGifTiming(const QByteArray& data);

// The frame shown `time` seconds after the animation started: after its
// runs, the last frame; otherwise the first frame whose range holds the
// time within the run, bounds included (at a boundary the earlier frame);
// 0 when none does.
int gifFrameForTime(double time, const GifTiming& timing);

} // namespace sm
