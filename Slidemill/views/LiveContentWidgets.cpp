/*
 * Makes movie widgets when the item casts to a movie view, and gives null for any other item.
 */
#include "views/LiveContentWidgets.h"

#include "rendering/SlideMediaVideoView.h"
#include "views/SlideMovieWidgets.h"

namespace sm {

std::unique_ptr<LiveContentWidgets> makeLiveContentWidgets(SlideElementView& item, QWidget* host)
{
    if (auto* movie = qobject_cast<SlideMediaVideoView*>(&item))
        return std::make_unique<SlideMovieWidgets>(*movie, host);
    return nullptr;
}

} // namespace sm
