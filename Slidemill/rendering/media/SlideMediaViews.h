#pragma once
// The views of media elements: which view each image, GIF, movie or online
// video gets in which display mode, from which cached file, with which
// filter and alignment, and the placeholder for media that cannot be shown.
//
// Thumbnails (display mode 0) show the cached down-sampled picture, every
// other mode the full one; a thumbnail records its source's size in points,
// so it lays out exactly like the full picture. A movie gets its movie
// view in every mode, from its file and its poster; an online video its
// online-video view, from its cached poster and description.

#include "model/AssetProvider.h"
#include "model/SlideDisplayMode.h"
#include "model/SlideElementMedia.h"
#include "rendering/media/SlideMediaElementView.h"
#include "themes/Stylesheet.h"

#include <memory>

namespace sm {

// The view of the medium; the placeholder (fill, centred, scale 1) when it
// cannot be shown. Never null.
std::unique_ptr<SlideMediaView> mediaViewOfElement(const SlideElementMedia& element, const Stylesheet& stylesheet,
                                                   SlideDisplayMode displayMode, const AssetProvider& assets);
// A GIF view or a still image view; null when the cached file is missing,
// unreadable or no picture.
std::unique_ptr<SlideMediaView> imageViewOfElement(const SlideElementMedia& element, const Stylesheet& stylesheet,
                                                   SlideDisplayMode displayMode, const AssetProvider& assets);
// The movie view; null when the movie file or its poster is not in the
// cache, or the poster cannot be read. The movie's natural size is the one
// its poster records.
std::unique_ptr<SlideMediaView> movieViewOfElement(const SlideElementMedia& element, const Stylesheet& stylesheet,
                                                   SlideDisplayMode displayMode, const AssetProvider& assets);
// The online-video view; null when the video's poster or its description
// is not in the cache, the description gives no size, or the poster cannot
// be read.
std::unique_ptr<SlideMediaView> youTubeViewOfElement(const SlideElementMedia& element, const Stylesheet& stylesheet,
                                                     SlideDisplayMode displayMode, const AssetProvider& assets);
// The item of a media group: its media views, a line break starting a new
// row; other children add nothing.
std::unique_ptr<SlideMediaElementView> mediaGroupViewOfElement(const SlideElementPtr& group, const Stylesheet& stylesheet,
                                                               SlideDisplayMode displayMode, QObject* slideView,
                                                               const AssetProvider& assets);

// The element's alignment; "not given" (5) becomes the stylesheet's inline
// image alignment.
std::uint64_t mediaAlignment(const SlideElementMedia& element, const Stylesheet& stylesheet);
// The stylesheet's filter when the element asks for it ("filtered"), or
// when it is a background the stylesheet filters and it does not refuse
// ("original"); otherwise none.
std::shared_ptr<const ImageFilter> imageFilterForElement(const SlideElementMedia& element, const Stylesheet& stylesheet);
// Why the picture in the file (a cached source of a picture element written
// as elementURL) would be drawn as a placeholder: no frame of a GIF, or why
// a still picture cannot be decoded; empty when it can be drawn. Decodes
// the still picture into the shared cache, where drawing finds it.
QString undrawablePictureReason(const QUrl& elementURL, const QUrl& file);
// Whether the file shows a GIF: by the extension of the name the author
// wrote (a GIF's says yes, a PNG, JPEG, PDF, JPEG 2000 or TIFF one says no,
// without reading the file), else by the cached file's first byte, "G".
bool isGifAtURL(const QUrl& elementURL, const QUrl& cachedFile);

} // namespace sm
