/*
 * Checks that a script's slide holds a presentation and an index, not the slide itself, and looks
 * the slide up again at each call. The fake presentation lets the test swap the deck between
 * calls.
 */
#include "model/ScriptSlide.h"
#include "model/SlideDeckReading.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {
class FakePresentation : public ScriptablePresentation {
public:
    SlideDeckPtr deck;
    SlideDeckPtr slideDeck() const override { return deck; }
    // The index is written into the data, so "%PDF 1" proves which slide was asked for.
    QByteArray pdfForSlideAtIndex(std::size_t index) const override { return QByteArray("%PDF ") + QByteArray::number(qulonglong(index)); }
    QString presenterNotesForSlide(const Slide& slide) const override
    {
        return slide.hasPresenterNotes() ? QStringLiteral("notes") : QString();
    }
};
} // namespace

TEST(ScriptSlide, ReadsTheCurrentDeckAtEveryCall)
{
    auto presentation = std::make_shared<FakePresentation>();
    presentation->deck = slideDeckFromText(QStringLiteral("A\n\n---\nB\n\n^ say B"), QUrl());
    const ScriptSlide second(presentation, 1);
    EXPECT_EQ(second.notes(), "notes");
    EXPECT_EQ(second.pdfData(), "%PDF 1");
    // The file lost its second slide: empty text and data, no crash.
    presentation->deck = slideDeckFromText(QStringLiteral("A"), QUrl());
    EXPECT_EQ(second.notes(), QString());
    EXPECT_TRUE(second.pdfData().isEmpty());
}
