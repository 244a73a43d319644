#pragma once
// Pictures standing among text (an image in a table cell or in a line of
// words): one attachment showing the full-size picture, as large as its own
// size times the relative size the author gave, else as tall as the font's
// capitals with its proportions kept.

#include "platform/TextAttributes.h"
#include "rendering/text/ImageTextAttachment.h"

#include <QUrl>

#include <memory>
#include <optional>

namespace sm {

// A picture is kept at no more than this many pixels per point of its cell.
inline constexpr double imageTextAttachmentPixelsPerPoint = 4.0;

// The size in points of a picture of that natural size among text: the
// natural size times relativeSize when given, else the cap height as height
// and the width that keeps the proportions.
QSizeF imageTextAttachmentSize(QSizeF naturalSize, std::optional<double> relativeSize, double capHeight);

// The attachment for the picture file; one without a picture when there is
// no file or it cannot be read.
std::shared_ptr<const ImageTextAttachment> imageTextAttachmentForFile(const std::optional<QUrl>& file, std::optional<double> relativeSize,
                                                                      const std::optional<FontDescriptor>& font);

} // namespace sm
