#pragma once
// A window that records what its document asks of it, and every deck its
// document applies to the presentation the window shows.

#include "document/Document.h"
#include "document/DocumentWindowController.h"
#include "document/Presentation.h"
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

    // Becomes the document's window and follows its presentation, as the
    // slides window does.
    static void show(Document& document, const std::shared_ptr<DocumentWindowRecorder>& window)
    {
        document.setWindowController(window);
        Presentation* presentation = document.presentation().get();
        QObject::connect(presentation, &Presentation::slidesChanged, presentation,
                         [window = window.get(), presentation](const SlideDeckDiffPtr& diff) {
                             window->reloads.push_back({presentation->slideDeck(), *diff});
                         });
    }
    // The same without a presentation (a presentation gives the file an
    // identifier when it is made): records the decks the document applied.
    static void showWithoutPresentation(Document& document, const std::shared_ptr<DocumentWindowRecorder>& window)
    {
        document.setWindowController(window);
        QObject::connect(&document, &Document::slideDeckApplied, &document,
                         [window = window.get()](const SlideDeckPtr& deck, const SlideDeckDiff& diff, qint64) {
                             window->reloads.push_back({deck, diff});
                         });
    }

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
