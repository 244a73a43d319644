#pragma once
// How a slide is being shown: the slide view's modes. Media items decide
// from it which players, controls and notices they have, and presenter
// notes take the export look in Export.

namespace sm {

enum class SlideDisplayMode {
    Thumbnail = 0,
    Preview = 1,
    Presentation = 2,
    PresenterNext = 3,
    PresenterCurrent = 4,
    Export = 5,
};

} // namespace sm
