#pragma once
// Whether a picture file records the resolution it was made at.
//
// Qt gives a picture that records none the resolution of every new image
// (96 dpi on most screens), so the value it reports cannot tell such a file
// from one that records 96 dpi. For PNG (a pHYs chunk in pixels per metre)
// and JPEG (a JFIF header in dots per inch or per centimetre), the kinds Qt
// reads a resolution from, the file itself is asked.

#include <QString>

namespace sm {

enum class RecordedResolution {
    Recorded,
    None,
    // Not a PNG or JPEG file, or not readable.
    Unknown,
};

RecordedResolution recordedResolution(const QString& path);

} // namespace sm
