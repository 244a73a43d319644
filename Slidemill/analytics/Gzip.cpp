/*
 * Packs a byte array into one gzip stream with zlib, in a single deflate call on a buffer sized
 * beforehand.
 */
#include "analytics/Gzip.h"

#include <zlib.h>

namespace sm::Gzip {

std::optional<QByteArray> compress(const QByteArray& data)
{
    z_stream stream{};
    // Window bits 15 + 16: the gzip header and trailer instead of zlib's.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound gives the most bytes this stream can need, so one call with Z_FINISH can reach
    // Z_STREAM_END; the unused tail is cut off below.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const auto written = qsizetype(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::nullopt;
    out.truncate(written);
    return out;
}

} // namespace sm::Gzip
