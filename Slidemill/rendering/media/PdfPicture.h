#pragma once
// A PDF file as a picture: its first page, drawn by Qt's PDF module at the
// pixel size the caller needs (a page is drawn, never scaled from a bitmap,
// so it stays sharp at any size). Its size in points is the page's.

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace sm::PdfPicture {

// Whether the opened file's content is PDF (its header, which a PDF may put
// after some other bytes at the start); reads nothing away.
bool isPdf(QIODevice& file);

struct Page {
    QImage image;
    QSizeF pointSize;
};

// The first page of the opened file, drawn at the pixel size `pixelSizeFor`
// gives for the page's size in points; nothing, with the reason, when the
// file is no PDF that can be read, has no page, or the page cannot be drawn.
std::optional<Page> renderFirstPage(QIODevice& file, const std::function<QSize(QSizeF pointSize)>& pixelSizeFor, QString* error);

} // namespace sm::PdfPicture
