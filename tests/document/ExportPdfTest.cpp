// The PDF an export writes, read back with the tools a reader has: pages
// and their sizes for each choice of options, the document information,
// the web link over its words, anchor links turned into jumps to the first
// page of their slide, and links that may not be shared left out.
#include "ExportTestDeck.h"
#include "PdfInspection.h"
#include "document/export/ExportOperation.h"
#include "document/export/PDFFileExporter.h"
#include "document/export/PDFLinkRewriting.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Every test here exports to the same talk.pdf, so a path kept from an earlier export reads the
// newest one. Whatever is wanted from an export must be read back before the next call to
// exportFixtureWith.
class ExportPdf : public ::testing::Test {
protected:
    // Exports the fixture; the PDF's path.
    QString exportFixtureWith(const ExportOptions& options, AspectRatio aspectRatio = AspectRatio::Ratio16x9)
    {
        m_presentation = exportFixture(aspectRatio);
        const QString path = m_folder.filePath(QStringLiteral("talk.pdf"));
        // With the old file gone, an export that writes nothing cannot pass by leaving the
        // previous PDF to be read.
        QFile::remove(path);
        ExportOperation operation(*m_presentation, options, path);
        m_result = operation.run();
        // A failure is recorded but does not end the test, since a function that returns a value
        // cannot use ASSERT; the path comes back either way.
        EXPECT_TRUE(m_result.ok()) << m_result.message().toStdString();
        return path;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<DeckPresentation> m_presentation;
    // Result of the last exportFixtureWith call, kept because that call returns only the path
    // while the warnings are checked afterwards.
    ExportResult m_result;
};

// One choice of options with the page count and page size, in points, that it must give.
struct PageCase {
    const char* name;
    ExportOptions options;
    AspectRatio aspectRatio;
    std::size_t pages;
    QSizeF size;
};

TEST_F(ExportPdf, PagesAndTheirSizeFollowTheOptions)
{
    // The fixture has four slides. Build steps add a page for each of the three list items, 4 + 3
    // = 7, and notes double the height of a page, 720 + 720 = 1440.
    const PageCase cases[] = {
        {"plain", ExportOptions(false, false, ExportType::PDF), AspectRatio::Ratio16x9, 4, QSizeF(1280, 720)},
        {"build steps", ExportOptions(true, false, ExportType::PDF), AspectRatio::Ratio16x9, 7, QSizeF(1280, 720)},
        {"notes", ExportOptions(false, true, ExportType::PDF), AspectRatio::Ratio16x9, 4, QSizeF(1280, 1440)},
        {"4:3", ExportOptions(false, false, ExportType::PDF), AspectRatio::Ratio4x3, 4, QSizeF(1024, 768)},
        {"low-quality photos", ExportOptions(false, false, ExportType::PDFWithLowQualityPhotos), AspectRatio::Ratio16x9, 4, QSizeF(1280, 720)},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QSizeF> sizes = pdfPageSizes(exportFixtureWith(c.options, c.aspectRatio));
        // The count has to hold before the sizes are looked at: with no pages the loop below would
        // pass without checking anything.
        ASSERT_EQ(sizes.size(), c.pages);
        for (const QSizeF& size : sizes)
            EXPECT_EQ(size, c.size);
    }
}

TEST_F(ExportPdf, DocumentNamesTheProgramAndTheAuthor)
{
    const QString path = exportFixtureWith(ExportOptions());
    EXPECT_EQ(pdfInfoField(path, QStringLiteral("Creator")), PDFFileExporter::creator());
    EXPECT_TRUE(PDFFileExporter::creator().startsWith(QLatin1String("Slidemill")));
    // Without this an empty name on both sides would satisfy the comparison below.
    EXPECT_FALSE(documentAuthorName().isEmpty());
    EXPECT_EQ(pdfInfoField(path, QStringLiteral("Author")), documentAuthorName());
}

TEST_F(ExportPdf, WebLinkLiesOverItsWordsAndMovesUpWithTheNotes)
{
    // Keeps the links that carry an address; jumps inside the document have an empty uri and drop
    // out.
    const auto webLinks = [](const QString& path) {
        std::vector<PdfLink> found;
        for (const PdfLink& link : pdfLinks(path))
            if (!link.uri.isEmpty())
                found.push_back(link);
        return found;
    };
    const QString plain = exportFixtureWith(ExportOptions());
    const std::vector<PdfLink> links = webLinks(plain);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].uri, QStringLiteral("https://example.com/talk"));
    EXPECT_EQ(links[0].page, 1);

    // The words "the website", turned to PDF coordinates (y up).
    QRectF words;
    // Word boxes are measured from the top of the page, so a box from y 300 to 330 becomes one
    // from 720 - 330 = 390 up to 420. The union spans both words, as the one link should.
    for (const PdfWord& word : pdfWords(plain, 1))
        if (word.text == QLatin1String("the") || word.text == QLatin1String("website"))
            words = words.united(QRectF(word.box.left(), 720 - word.box.bottom(), word.box.width(), word.box.height()));
    ASSERT_FALSE(words.isEmpty());
    EXPECT_NEAR(links[0].rect.left(), words.left(), 1.0);
    EXPECT_NEAR(links[0].rect.right(), words.right(), 1.0);
    // QRectF calls the smaller y its top, which with y running up is the lower edge. The two
    // checks together say that the link's height takes in the middle line of the words.
    EXPECT_LE(links[0].rect.top(), words.center().y());
    EXPECT_GE(links[0].rect.bottom(), words.center().y());

    // This export overwrites the file that the plain path names, so its links and words had to be
    // read before this point.
    const std::vector<PdfLink> withNotes = webLinks(exportFixtureWith(ExportOptions(false, true, ExportType::PDF)));
    ASSERT_EQ(withNotes.size(), 1u);
    // The slide fills the upper half of a page 1440 high, and y counts from the bottom edge, so
    // the link rises by the 720 of the notes below it and keeps its left edge.
    EXPECT_NEAR(withNotes[0].rect.top(), links[0].rect.top() + 720, 1.0);
    EXPECT_NEAR(withNotes[0].rect.left(), links[0].rect.left(), 1.0);
}

TEST_F(ExportPdf, AnchorLinksJumpToTheTopOfTheFirstPageOfTheirSlide)
{
    for (const bool buildSteps : {false, true}) {
        SCOPED_TRACE(buildSteps ? "build steps" : "one page per slide");
        std::vector<PdfLink> jumps;
        for (const PdfLink& link : pdfLinks(exportFixtureWith(ExportOptions(buildSteps, false, ExportType::PDF))))
            if (link.uri.isEmpty())
                jumps.push_back(link);
        ASSERT_EQ(jumps.size(), 1u);
        // With build steps the second slide takes pages 2 to 5, which moves the third slide from
        // page 3 to 6 and the fourth from 4 to 7.
        EXPECT_EQ(jumps[0].page, buildSteps ? 6 : 3);
        EXPECT_EQ(jumps[0].destinationPage, buildSteps ? 7 : 4);
        // The entries are the page, /XYZ, left, top and zoom. A top of 720 is the upper edge of
        // the slide, and a null zoom leaves the reader's zoom as it is.
        ASSERT_EQ(jumps[0].destination.size(), 5);
        EXPECT_EQ(jumps[0].destination.at(1).toString(), QStringLiteral("/XYZ"));
        EXPECT_EQ(jumps[0].destination.at(2).toDouble(), 0.0);
        EXPECT_EQ(jumps[0].destination.at(3).toDouble(), 720.0);
        EXPECT_TRUE(jumps[0].destination.at(4).isNull());
    }
}

TEST_F(ExportPdf, LinksToNoSlideOrOutsideTheWebAreLeftOutWithOneWarningEach)
{
    const QString path = exportFixtureWith(ExportOptions());
    std::size_t onJumpsPage = 0;
    // Counts web links and jumps alike, so a link that should have gone is noticed in whichever
    // form it stayed.
    for (const PdfLink& link : pdfLinks(path))
        if (link.page == 3)
            ++onJumpsPage;
    EXPECT_EQ(onJumpsPage, 1u); // only the jump to #end
    ASSERT_EQ(m_result.warnings.size(), 2) << m_result.warnings.join(QLatin1Char('\n')).toStdString();
    // Two warnings in all and one for each target: neither link is reported twice, and nothing
    // else is reported.
    EXPECT_EQ(m_result.warnings.filter(QStringLiteral("#nowhere")).size(), 1);
    EXPECT_EQ(m_result.warnings.filter(QStringLiteral("notes.md")).size(), 1);
    // The words stay; only the link goes.
    EXPECT_TRUE(pdfPageText(path, 3).contains(QLatin1String("nowhere")) || pdfPageText(path, 3).contains(QLatin1String("x")));
}

TEST_F(ExportPdf, AnAutolinkedAddressIsAMailLink)
{
    // Needs a deck of its own, so it bypasses exportFixtureWith and leaves m_result unset; the
    // local result is the one to check.
    m_presentation = presentationOfText(QStringLiteral("# Mail\n\nWrite to <mail@x.org> today.\n"));
    const QString path = m_folder.filePath(QStringLiteral("mail.pdf"));
    const ExportResult result = ExportOperation(*m_presentation, ExportOptions(), path).run();
    ASSERT_TRUE(result.ok()) << result.message().toStdString();
    // A warning here would mean that the address was taken for a link that may not be shared.
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(QLatin1Char('\n')).toStdString();
    const std::vector<PdfLink> links = pdfLinks(path);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].uri, QStringLiteral("mailto:mail@x.org"));
    EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), path}).contains(QLatin1String("mailto:mail@x.org")));
}

TEST_F(ExportPdf, BuildStepsShowTheListItemByItem)
{
    const QString path = exportFixtureWith(ExportOptions(true, false, ExportType::PDF));
    // Page 2 shows the list slide before its first item, and each page up to 5 adds one. Page 3
    // must therefore hold bravo but not yet charlie.
    const QString first = pdfPageText(path, 2);
    const QString last = pdfPageText(path, 5);
    EXPECT_TRUE(first.contains(QLatin1String("Steps")));
    for (const char* item : {"bravo", "charlie", "delta"}) {
        EXPECT_FALSE(first.contains(QLatin1String(item))) << item;
        EXPECT_TRUE(last.contains(QLatin1String(item))) << item;
    }
    EXPECT_TRUE(pdfPageText(path, 3).contains(QLatin1String("bravo")));
    EXPECT_FALSE(pdfPageText(path, 3).contains(QLatin1String("charlie")));
}

TEST_F(ExportPdf, NotesStandUnderTheSlideAndEndAtTheBottomEdge)
{
    const QString path = exportFixtureWith(ExportOptions(false, true, ExportType::PDF));
    // The slide's words stay above its bottom edge, the notes' words (and
    // only they) stand below it, ending at the page's bottom edge.
    const auto notesOfPage = [&](int page, double* lowest) {
        // Returns the words below the slide, joined by single spaces, and sets lowest to the
        // bottom of the lowest one, or to -1 if there are none.
        QStringList notes;
        *lowest = -1.0;
        for (const PdfWord& word : pdfWords(path, page)) {
            // The top of a word decides its side. A slide word that runs over the edge at 720
            // still counts as the slide's and fails the check, instead of passing as a note.
            if (word.box.top() < 720) {
                EXPECT_LT(word.box.bottom(), 720) << word.text.toStdString();
                continue;
            }
            notes << word.text;
            *lowest = std::max(*lowest, word.box.bottom());
        }
        return notes.join(QLatin1Char(' '));
    };
    double lowest = 0.0;
    EXPECT_EQ(notesOfPage(1, &lowest), QStringLiteral("The notes of the first slide."));
    // The last line must end within 40 points of the bottom edge, between 1400 and 1440. This is
    // checked before the next call, which overwrites lowest.
    EXPECT_GT(lowest, 1440 - 40);
    EXPECT_LE(lowest, 1440);
    EXPECT_EQ(notesOfPage(3, &lowest), QString()); // no notes: nothing below the slide
}

TEST(ExportLinkRules, OnlyWebAndMailLinksMayBeShared)
{
    // The case of the scheme does not matter, and a target without a scheme is refused. That
    // includes #end, though the export turns such an anchor into a jump inside the document.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/a", true},
        {"http://example.com", true},
        {"mailto:someone@example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///home/x/notes.md", false},
        {"notes.md", false},
        {"#end", false},
        {"ftp://example.com/f", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [target, shareable] : cases)
        EXPECT_EQ(isShareableLink(QString::fromLatin1(target)), shareable) << target;
}

} // namespace
