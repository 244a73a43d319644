/*
 * Answers scripts by fetching the deck anew on each call and checking the slide index against it
 * before asking the presentation for anything.
 */
#include "model/ScriptSlide.h"

namespace sm {

namespace {
SlidePtr currentSlide(const ScriptablePresentation* presentation, std::size_t index)
{
    if (!presentation)
        return nullptr;
    const auto deck = presentation->slideDeck();
    return deck ? deck->slideAtIndex(index) : nullptr;
}
} // namespace

QString ScriptSlide::notes() const
{
    const auto slide = currentSlide(m_presentation.get(), m_slideIndex);
    return slide ? m_presentation->presenterNotesForSlide(*slide) : QString();
}

QByteArray ScriptSlide::pdfData() const
{
    // The slide is looked up only to prove that it exists, since the PDF call takes just the
    // index.
    if (!currentSlide(m_presentation.get(), m_slideIndex))
        return {};
    return m_presentation->pdfForSlideAtIndex(m_slideIndex);
}

} // namespace sm
