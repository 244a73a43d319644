#pragma once
// What a document asks of the window that shows it. The slides window
// implements it; a document without a window (the library's thumbnails, the
// command line) has none. New decks do not pass through here: the document
// applies them to its presentation, which the window's views follow.
// Main thread only.

#include "model/ScriptSlide.h"
#include "model/SlideDeckDiff.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <vector>

namespace sm {

class DocumentWindowController {
public:
    virtual ~DocumentWindowController() = default;

    // Shows or dismisses the bar that asks for access to media folders.
    virtual void setShouldAskForSandboxPermission(bool shouldAsk) = 0;
    // The window the folder panel belongs to; null without one.
    virtual QObject* window() const = 0;

    virtual std::uint64_t slideIndex() const = 0;
    // Nothing (no slide at a position) selects nothing.
    virtual void setSlideIndex(std::optional<std::size_t> index) = 0;
    virtual std::vector<ScriptSlide> scriptSlides() const = 0;
    virtual void startSlideshow() = 0;
    virtual void rehearseSlideshow() = 0;
};

} // namespace sm
