/*
 * Reads a talk without a running program and prints its notes or writes one slide as a PDF. Both
 * commands get a TalkScriptPresentation from readTalkPresentation and hand it to ScriptSlide, the
 * same interface that scripts use. Errors go to standard error, so standard output carries nothing
 * but notes or PDF bytes.
 */
#include "commands/ScriptCommands.h"

#include "commands/TalkFile.h"
#include "document/export/ExportAssetWaiter.h"
#include "document/export/ReadableSlidePdf.h"
#include "foundation/OutputFile.h"
#include "foundation/Services.h"
#include "foundation/SystemErrors.h"
#include "model/ScriptSlide.h"
#include "rendering/DeckPresentation.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/items/OffScreenSlideRenderer.h"
#include "themes/PresenterNotesStylesheet.h"

#include <QFile>
#include <QTextStream>

#include <chrono>

namespace sm::app {

namespace {

// A read-only talk as scripts see it.
class TalkScriptPresentation : public DeckPresentation, public ScriptablePresentation {
public:
    using DeckPresentation::DeckPresentation;

    // The qualified name matters: a plain slideDeck() would call this override again without end.
    SlideDeckPtr slideDeck() const override { return DeckPresentation::slideDeck(); }
    // An empty array stands for a missing deck, an index past the end or a slide that could not be
    // prepared. slidePdfCommand treats empty data as a slide that could not be drawn.
    QByteArray pdfForSlideAtIndex(std::size_t index) const override
    {
        const SlideDeckPtr deck = slideDeck();
        if (!deck || index >= deck->slides().size())
            return {};
        OffScreenSlideRenderer renderer(referenceSize(), false);
        if (!renderer.prepare(deck->slides()[index], *this, std::nullopt))
            return {};
        return readableSlidePdf(renderer);
    }
    QString presenterNotesForSlide(const Slide& slide) const override { return scriptPresenterNotes(slide); }
};

// On failure the message is already on err, prefixed with the command's name, so callers only turn
// the null pointer into status 3.
std::shared_ptr<TalkScriptPresentation> readTalkPresentation(const QString& path, QTextStream& err, const char* command)
{
    QString problem;
    const SlideDeckPtr deck = readTalk(path, &problem);
    if (!deck) {
        err << "slidemill " << command << ": " << problem << "\n";
        return nullptr;
    }
    const QUrl url = talkURL(path);
    return std::make_shared<TalkScriptPresentation>(deck, talkTheme(*deck, url), talkAspectRatio(url));
}

// Accepts an unsigned decimal number: "3" gives 3, while "+3", "-1" and "x" are refused. *index is
// written only on success.
bool parseIndex(const QString& text, std::size_t* index)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
        return false;
    *index = std::size_t(value);
    return true;
}

} // namespace

int notesCommand(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.size() != 1) {
        err << "usage: slidemill notes FILE\n";
        return 2;
    }
    const auto presentation = readTalkPresentation(arguments[0], err, "notes");
    if (!presentation)
        return 3;
    const std::size_t count = presentation->slideDeck()->slides().size();
    for (std::size_t index = 0; index < count; ++index) {
        // "Slide N", its notes below, a blank line between slides.
        const QString notes = ScriptSlide(presentation, index).notes();
        // Notes "a" on slide 0 and none on slide 1 print "Slide 0", "a", an empty line and "Slide
        // 1". A deck without slides prints nothing and still exits with 0.
        out << (index > 0 ? "\n" : "") << "Slide " << index << "\n";
        if (!notes.isEmpty())
            out << notes << (notes.endsWith(QLatin1Char('\n')) ? "" : "\n");
    }
    return 0;
}

int slidePdfCommand(const QStringList& arguments)
{
    QTextStream err(stderr);
    std::size_t index = 0;
    // The count is tested first because the later tests read arguments 1 and 2, which may not
    // exist.
    if (arguments.size() != 4 || arguments[2] != QLatin1String("-o") || !parseIndex(arguments[1], &index)) {
        err << "usage: slidemill slide-pdf FILE INDEX -o OUT.pdf|-\n";
        return 2;
    }
    // "-" means standard output and is not compared as a file. The test comes before anything is
    // read or written, since the finished PDF would take the talk's place.
    if (arguments[3] != QLatin1String("-") && isSameFile(arguments[0], arguments[3])) {
        err << "slidemill slide-pdf: the output would replace the talk itself\n";
        return 2;
    }
    const auto presentation = readTalkPresentation(arguments[0], err, "slide-pdf");
    if (!presentation)
        return 3;
    const std::size_t count = presentation->slideDeck()->slides().size();
    // Checked before the assets are awaited, so a wrong index fails at once instead of after up to
    // 30 seconds. With 5 slides, the last valid index is 4.
    if (index >= count) {
        err << "slidemill slide-pdf: " << arguments[0] << " has " << count << (count == 1 ? " slide" : " slides") << "; there is no slide " << index
            << " (slides count from 0)\n";
        return 3;
    }
    // Pictures and formulas are drawn once they are in the cache.
    ExportAssetWaiter assets(*presentation, Services::current().assetCache());
    assets.start();
    assets.wait(std::chrono::seconds(30));
    // What is missing is drawn as a placeholder and said, as an export says it.
    for (const QString& line : assets.problems())
        err << "slidemill slide-pdf: warning: " << line << "\n";
    const QByteArray pdf = ScriptSlide(presentation, index).pdfData();
    if (pdf.isEmpty()) {
        err << "slidemill slide-pdf: slide " << index << " could not be drawn\n";
        return 3;
    }
    if (arguments[3] == QLatin1String("-")) {
        // The PDF goes through QFile as raw bytes, since a text stream is meant for characters and
        // not binary data. A short write counts as a failure.
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(pdf) != pdf.size()) {
            err << "slidemill slide-pdf: cannot write to standard output\n";
            return 4;
        }
        return 0;
    }
    // A link at OUT is replaced, never written through.
    OutputFile file(arguments[3]);
    // The tests run in order, so commit() is reached only after the file was opened and all bytes
    // were accepted.
    if (!file.open() || file.device().write(pdf) != pdf.size() || !file.commit()) {
        err << "slidemill slide-pdf: cannot write " << arguments[3] << ": " << file.errorString() << "\n";
        return 4;
    }
    return 0;
}

} // namespace sm::app
