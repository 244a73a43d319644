#pragma once
// A window that records what its document asks of it.

#include "document/DocumentWindowController.h"
#include "model/SlideDeckReading.h"

#include <QUrl>

#include <vector>

namespace sm::test {

class DocumentWindowRecorder : public DocumentWindowController {
public:
    struct Reload {
        SlideDeckPtr deck;
        SlideDeckDiff diff;
    };

    void reloadSlidesWithDiff(const SlideDeckPtr& slideDeck, const SlideDeckDiff& diff) override
    {
        reloads.push_back({slideDeck, diff});
    }
    void sourceFileRewrittenWithSameText() override { ++rewrittenWithSameText; }
    void setShouldAskForSandboxPermission(bool shouldAsk) override { askStates.push_back(shouldAsk); }
    QObject* window() const override { return nullptr; }
    std::uint64_t slideIndex() const override { return selectedIndex; }
    void setSlideIndex(std::optional<std::size_t> index) override
    {
        if (index)
            selectedIndex = *index;
        ++selections;
    }
    std::vector<ScriptSlide> scriptSlides() const override { return {}; }
    void startSlideshow() override { ++presented; }
    void rehearseSlideshow() override { ++rehearsed; }

    std::vector<Reload> reloads;
    std::vector<bool> askStates;
    std::uint64_t selectedIndex = 0;
    int selections = 0;
    int presented = 0;
    int rehearsed = 0;
    int rewrittenWithSameText = 0;
};

// The deck shows the slides that the text makes.
inline bool showsText(const SlideDeck& deck, const QString& text)
{
    const SlideDeckPtr expected = slideDeckFromText(text, QUrl::fromLocalFile(QStringLiteral("/")));
    if (deck.numberOfSlides() != expected->numberOfSlides())
        return false;
    for (std::size_t i = 0; i < deck.numberOfSlides(); ++i) {
        if (!(*deck.slideAtIndex(i) == *expected->slideAtIndex(i)))
            return false;
    }
    return true;
}

} // namespace sm::test
