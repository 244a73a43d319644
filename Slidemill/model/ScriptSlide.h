#pragma once
// A slide as scripts see it (the command line and D-Bus): its presenter
// notes as text and its PDF. It reads the presentation's current deck at
// every call, so after the file changes it reports the slide now at its
// index; an index past the end gives empty text and empty data.

#include "model/SlideDeck.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace sm {

// What a script slide needs of the open presentation; the document layer
// implements it.
class ScriptablePresentation {
public:
    virtual ~ScriptablePresentation() = default;
    virtual SlideDeckPtr slideDeck() const = 0;
    // A one-page PDF of the complete slide: every build item shown.
    virtual QByteArray pdfForSlideAtIndex(std::size_t index) const = 0;
    // The slide's presenter notes as plain text, as presentation mode shows them.
    virtual QString presenterNotesForSlide(const Slide& slide) const = 0;
};

class ScriptSlide {
public:
    ScriptSlide(std::shared_ptr<const ScriptablePresentation> presentation, std::size_t slideIndex)
        : m_presentation(std::move(presentation)), m_slideIndex(slideIndex)
    {
    }

    const std::shared_ptr<const ScriptablePresentation>& presentation() const { return m_presentation; }
    void setPresentation(std::shared_ptr<const ScriptablePresentation> p) { m_presentation = std::move(p); }
    std::size_t slideIndex() const { return m_slideIndex; }
    void setSlideIndex(std::size_t index) { m_slideIndex = index; }

    QString notes() const;
    QByteArray pdfData() const;

private:
    std::shared_ptr<const ScriptablePresentation> m_presentation;
    std::size_t m_slideIndex;
};

} // namespace sm
