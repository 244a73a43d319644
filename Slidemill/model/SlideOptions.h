#pragma once
// What a slide's commands, with the deck's header as fallback, say about
// the slide: slide number and count, automatic scaling, build steps, its
// footer (nothing when hidden) and its colour override.

#include "model/SlideElement.h"
#include "model/ThemeOverride.h"

namespace sm {

class SlideOptions {
public:
    SlideOptions() = default;
    SlideOptions(bool displaySlideNumber, bool autoScale, bool buildSteps, bool displaySlideCount,
                 std::optional<SlideElements> footerElements, ThemeOverride themeOverride)
        : m_displaySlideNumber(displaySlideNumber), m_autoScale(autoScale), m_buildSteps(buildSteps),
          m_displaySlideCount(displaySlideCount), m_footerElements(std::move(footerElements)),
          m_themeOverride(std::move(themeOverride))
    {
    }

    bool displaySlideNumber() const { return m_displaySlideNumber; }
    bool autoScale() const { return m_autoScale; }
    bool buildSteps() const { return m_buildSteps; }
    bool displaySlideCount() const { return m_displaySlideCount; }
    // Nothing: no footer on this slide.
    const std::optional<SlideElements>& footerElements() const { return m_footerElements; }
    const ThemeOverride& themeOverride() const { return m_themeOverride; }

    bool operator==(const SlideOptions& other) const
    {
        return m_displaySlideNumber == other.m_displaySlideNumber && m_autoScale == other.m_autoScale
            && m_buildSteps == other.m_buildSteps && m_displaySlideCount == other.m_displaySlideCount
            && sameSlideElements(m_footerElements, other.m_footerElements) && m_themeOverride == other.m_themeOverride;
    }
    Hash hash() const
    {
        return hashMembers(m_displaySlideNumber, m_autoScale, m_buildSteps, m_displaySlideCount, m_footerElements,
                           m_themeOverride);
    }

private:
    bool m_displaySlideNumber = false;
    bool m_autoScale = false;
    bool m_buildSteps = false;
    bool m_displaySlideCount = false;
    std::optional<SlideElements> m_footerElements;
    ThemeOverride m_themeOverride;
};

} // namespace sm
