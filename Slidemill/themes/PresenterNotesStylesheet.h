#pragma once
// The one neutral look of presenter notes, whatever the presentation's
// theme: readable on the dark presenter display (white) and in exported
// pages (black, larger). It has no scheme, slide or aspect ratio, and none
// of the base's superscript, subscript and footnote-reference presets:
// kinds without a style keep the attributes that reach them.

#include "model/SlideDisplayMode.h"
#include "themes/AbstractStylesheet.h"

namespace sm {

class PresenterNotesStylesheet : public AbstractStylesheet {
public:
    // The presentation display mode.
    PresenterNotesStylesheet();
    explicit PresenterNotesStylesheet(SlideDisplayMode slideDisplayMode);

    SlideDisplayMode slideDisplayMode() const { return m_slideDisplayMode; }

private:
    SlideDisplayMode m_slideDisplayMode;
};

// The slide's presenter notes as text in the notes' look for the display
// mode; an empty string when the slide has none.
AttributedString presenterNotesWithDisplayMode(const Slide& slide, SlideDisplayMode displayMode);
// Their plain text as presentation mode styles them, for scripts.
QString scriptPresenterNotes(const Slide& slide);

} // namespace sm
