/*
 * Walks the blocks of a GIF without decoding pixels, then maps times to frame indices.
 * readGifTiming moves one BlockReader forward through the data: a control extension leaves its
 * delay pending until the next image takes it, and each frame starts where the durations before it
 * end. A failed read ends the walk with the frames gathered so far. gifFrameForTime needs only the
 * resulting ranges and loop count, not the data.
 */
#include "rendering/media/GifTiming.h"

#include <cmath>
#include <cstring>

namespace sm {

namespace {
// Far more than any real animation; a hostile file cannot make the walk
// allocate without bound.
constexpr std::size_t maximumFrames = 100'000;
constexpr double zeroDelaySeconds = 0.1;

// Reads forward through the data; every read answers false instead of
// passing the end.
class BlockReader {
public:
    explicit BlockReader(const QByteArray& data)
        : m_data(data)
    {
    }

    bool byte(std::uint8_t& out)
    {
        if (m_at >= m_data.size())
            return false;
        out = std::uint8_t(m_data[m_at++]);
        return true;
    }
    bool skip(qsizetype count)
    {
        // Compares with the bytes left instead of adding count to m_at, so nothing can overflow;
        // on failure m_at stays put.
        if (count < 0 || m_data.size() - m_at < count)
            return false;
        m_at += count;
        return true;
    }
    bool bytes(void* out, qsizetype count)
    {
        if (count < 0 || m_data.size() - m_at < count)
            return false;
        std::memcpy(out, m_data.constData() + m_at, std::size_t(count));
        m_at += count;
        return true;
    }
    // The sub-blocks up to and including the empty one that ends them.
    bool skipSubBlocks()
    {
        for (;;) {
            std::uint8_t size = 0;
            if (!byte(size))
                return false;
            if (size == 0)
                return true;
            if (!skip(size))
                return false;
        }
    }

private:
    // Held by reference, so the array must outlive the reader.
    const QByteArray& m_data;
    qsizetype m_at = 0;
};

int littleEndian16(const std::uint8_t* p)
{
    // Low byte first: 0x2C 0x01 gives 44 + 256 = 300.
    return int(p[0]) | (int(p[1]) << 8);
}

bool skipColorTable(BlockReader& reader, std::uint8_t packed)
{
    if (!(packed & 0x80))
        return true;
    // The low three bits n mean 2^(n+1) entries of three bytes: for packed 0xF7, n is 7, so 256
    // entries or 768 bytes are skipped.
    return reader.skip(3 * (qsizetype(1) << ((packed & 0x07) + 1)));
}
} // namespace

void GifTiming::truncate(std::size_t count)
{
    // Without the check, resize would append empty ranges when count is larger.
    if (frames.size() > count)
        frames.resize(count);
}

GifTiming readGifTiming(const QByteArray& data)
{
    GifTiming timing;
    if (!data.startsWith("GIF87a") && !data.startsWith("GIF89a"))
        return timing;
    timing.isGif = true;
    BlockReader reader(data);
    std::uint8_t screen[13];
    // The signature and screen descriptor fill 13 bytes; byte 10 holds the flags of the global
    // color table that may follow.
    if (!reader.bytes(screen, 13) || !skipColorTable(reader, screen[10]))
        return timing;

    // The delay of the last control extension not yet used; -1: none.
    int pendingDelay = -1;
    double start = 0.0;
    while (timing.frames.size() < maximumFrames) {
        std::uint8_t introducer = 0;
        if (!reader.byte(introducer))
            break;
        if (introducer == 0x3B) // trailer
            break;
        if (introducer == 0x21) {
            std::uint8_t label = 0;
            if (!reader.byte(label))
                break;
            if (label == 0xF9) {
                std::uint8_t control[6];
                // Size 4: packed fields, delay, transparent index; then the terminator.
                if (!reader.bytes(control, 6) || control[0] != 4 || control[5] != 0)
                    break;
                // Stays pending across other extensions; a second control extension before the
                // image replaces it.
                pendingDelay = littleEndian16(control + 2);
                continue;
            }
            if (label == 0xFF) {
                std::uint8_t size = 0;
                char identifier[11];
                if (!reader.byte(size) || size != 11 || !reader.bytes(identifier, 11))
                    break;
                if (std::memcmp(identifier, "NETSCAPE2.0", 11) == 0) {
                    // The loop sub-block: 1, then the count (little-endian).
                    std::uint8_t blockSize = 0;
                    if (!reader.byte(blockSize))
                        break;
                    // This zero was already the terminator. Going on to skipSubBlocks would take
                    // the next block's introducer for a size.
                    if (blockSize == 0)
                        continue;
                    std::uint8_t block[255];
                    if (!reader.bytes(block, blockSize))
                        break;
                    if (blockSize >= 3 && block[0] == 1)
                        timing.loopCount = littleEndian16(block + 1);
                }
                if (!reader.skipSubBlocks())
                    break;
                continue;
            }
            if (!reader.skipSubBlocks())
                break;
            continue;
        }
        if (introducer == 0x2C) {
            std::uint8_t descriptor[9];
            std::uint8_t codeSize = 0;
            // The frame is added only once its color table, code size and image data have all been
            // passed, so a truncated image leaves no range.
            if (!reader.bytes(descriptor, 9) || !skipColorTable(reader, descriptor[8]) || !reader.byte(codeSize)
                || !reader.skipSubBlocks())
                break;
            double duration = 0.0;
            if (pendingDelay >= 0)
                duration = pendingDelay == 0 ? zeroDelaySeconds : pendingDelay / 100.0;
            // Delays of 10, 0 and 5 give the ranges 0 to 0.1, 0.1 to 0.2 and 0.2 to 0.25.
            timing.frames.push_back(GifFrameRange{start, duration});
            start += duration;
            // Used up: a following image without its own extension gets duration 0, not this
            // delay.
            pendingDelay = -1;
            continue;
        }
        break; // not a block of a GIF: malformed
    }
    return timing;
}

int gifFrameForTime(double time, const GifTiming& timing)
{
    const int count = int(timing.frames.size());
    if (count == 0)
        return 0;
    const double total = timing.totalDuration();
    if (timing.loopCount != 0) {
        // NaN (no time, no duration) is no run past the last.
        const double runs = std::ceil(time / total);
        // With a total of 0.25 and a loopCount of 2, time 0.48 rounds up to run 2 and goes on;
        // 0.51 rounds up to 3 and holds the last frame.
        if (runs > double(timing.loopCount))
            return count - 1;
    }
    // A total of 0 makes this NaN, which fails both comparisons below, so the answer is 0.
    const double t = std::fmod(time, total);
    for (int i = 0; i < count; ++i) {
        const GifFrameRange& range = timing.frames[std::size_t(i)];
        if (range.start <= t && t <= range.start + range.duration)
            return i;
    }
    return 0;
}

} // namespace sm
