/*
 * Tries the item as a movie view, then as a web video view, and builds the matching set of
 * widgets. The caller owns the set; null means nothing is placed over that item.
 */
#include "views/MakeLiveContentWidgets.h"

#include "rendering/media/SlideMediaVideoView.h"
#include "rendering/media/SlideMediaWebVideoView.h"
#include "views/SlideMovieWidgets.h"
#include "views/SlideWebVideoWidgets.h"

namespace sm {

std::unique_ptr<LiveContentWidgets> makeLiveContentWidgets(SlideElementView& item, QWidget* host)
{
    if (auto* movie = qobject_cast<SlideMediaVideoView*>(&item))
        return std::make_unique<SlideMovieWidgets>(*movie, host);
    if (auto* video = qobject_cast<SlideMediaWebVideoView*>(&item))
        return std::make_unique<SlideWebVideoWidgets>(*video, host);
    return nullptr;
}

} // namespace sm
