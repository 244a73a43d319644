#pragma once
// The one neutral look of presenter notes, whatever the presentation's
// theme: readable on the dark presenter display (white) and in exported
// pages (black, larger). It has no scheme, slide or aspect ratio, and none
// of the base's superscript, subscript and footnote-reference presets:
// kinds without a style keep the attributes that reach them.

#include "themes/AbstractStylesheet.h"

namespace sm {

// How a slide is being shown (the slide view's modes).
enum SlideDisplayMode : std::uint64_t {
    SlideDisplayModeThumbnail = 0,
    SlideDisplayModePreview = 1,
    SlideDisplayModePresentation = 2,
    SlideDisplayModePresenterNext = 3,
    SlideDisplayModePresenterCurrent = 4,
    SlideDisplayModeExport = 5,
};

class PresenterNotesStylesheet : public AbstractStylesheet {
public:
    // Display mode 2.
    PresenterNotesStylesheet();
    explicit PresenterNotesStylesheet(std::uint64_t slideDisplayMode);

    std::uint64_t slideDisplayMode() const { return m_slideDisplayMode; }

private:
    std::uint64_t m_slideDisplayMode;
};

// The slide's presenter notes as text in the notes' look for the display
// mode; an empty string when the slide has none.
AttributedString presenterNotesWithDisplayMode(const Slide& slide, std::uint64_t displayMode);
// Their plain text as presentation mode styles them, for scripts.
QString scriptPresenterNotes(const Slide& slide);

} // namespace sm
