#pragma once
// What a theme tile shows: the pictures that stand for one theme in one
// colour scheme. The poster is the picture the tile rests on; moving the
// mouse across the tile scrubs through all of them.

#include <QColor>
#include <QImage>
#include <QObject>

#include <cstdint>

namespace sm {

class ThemeThumbnailProvider : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // How many pictures there are.
    virtual int thumbnailCount() const = 0;
    // The poster; a null image while it is still being drawn
    // (posterThumbnailChanged follows once it is there).
    virtual QImage posterThumbnail() = 0;
    // Picture i; an index past the last reads the last one.
    virtual QImage thumbnailAtIndex(std::uint64_t index) = 0;
    // What stands in for the poster until it is there: the scheme's swatch.
    virtual QColor placeholderColor() const = 0;

signals:
    void posterThumbnailChanged();
};

} // namespace sm
