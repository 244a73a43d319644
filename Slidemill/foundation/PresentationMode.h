#pragma once
// Whether a presentation is being shown full screen, and how: the slides
// window alone, presenting to an audience, or rehearsing with the presenter
// display only. Presentation state and the usage events both speak of it.

#include <QtGlobal>

namespace sm {

enum class PresentationMode : qint64 { Slides = 0,
                                       Presenting = 1,
                                       Rehearsing = 2 };

} // namespace sm
