#pragma once
// gzip (RFC 1952) compression for upload bodies. qCompress writes zlib's own
// framing with a length prefix, which servers do not accept as gzip.

#include <QByteArray>

#include <optional>

namespace sm::Gzip {

// Nothing when zlib fails (out of memory).
std::optional<QByteArray> compress(const QByteArray& data);

} // namespace sm::Gzip
