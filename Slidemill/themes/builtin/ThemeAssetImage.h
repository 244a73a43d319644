#pragma once
// Pictures among the themes' artwork, read as the text system shows them:
// at their own size in points. A PDF shows its first page, as large as the
// page, drawn sharp enough for a slide shown several times its reference
// size.

#include <QImage>
#include <QUrl>

namespace sm::ThemeAssetImage {

// The picture in the local file at the URL, its device-independent size the
// page's or image's size in points; a null image (of size 0) when the file
// is missing or cannot be read.
QImage imageWithContentsOfURL(const QUrl& url);

} // namespace sm::ThemeAssetImage
