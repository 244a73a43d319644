#pragma once
// The last step of an export: the file writer. Pages are painted straight
// into it, one after another, and nothing shows at the destination until
// commit() has succeeded; abandon() takes back whatever was begun, so a
// failed or stopped export leaves no trace. finish() does the long work
// that completes the output out of sight, so that a stop asked for
// meanwhile is still heard before commit() puts it in place.

#include "document/export/ExportResult.h"

#include <QSizeF>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class QPainter;

namespace sm {

class SlidePresentation;

// What the writer may need to know of the whole export: the presentation
// and, per slide index, its first page (known before any page is painted,
// so that a writer may finish early pages while later ones are drawn).
struct ExportedDocument {
    const SlidePresentation& presentation;
    std::vector<std::optional<std::size_t>> firstPageOfSlide;
};

class SlidesFileWriter {
public:
    virtual ~SlidesFileWriter() = default;

    // Prepares to write pages of this size (points) towards the destination;
    // the writer keeps what it needs of the document.
    virtual ExportResult begin(const QString& destination, QSizeF pageSize, const ExportedDocument& document) = 0;
    // A painter on a new white page, in points from its top-left corner;
    // valid until endPage().
    virtual QPainter* beginPage() = 0;
    virtual ExportResult endPage() = 0;
    // Completes the output beside the destination, which is still untouched.
    virtual ExportResult finish() = 0;
    // Puts the finished output in place, over what was there.
    virtual ExportResult commit() = 0;
    // Removes every file the writer made, and the folders begin() made
    // when nothing else has been put in them.
    virtual void abandon() = 0;
};

} // namespace sm
