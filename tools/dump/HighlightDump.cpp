/*
 * Prints the code blocks of a talk as text, with a line for each block, each of its warnings and
 * each highlighted run. highlightDump reads the file, builds the deck from it and walks the
 * elements of every slide in order, while describeCodeBlock adds a block's details to the same
 * stream. runHighlightDump checks the arguments and answers 2 for a wrong call, 1 when the file
 * cannot be read and 0 once the dump is printed.
 */
#include "HighlightDump.h"

#include "DeckDump.h"
#include "model/SlideDeckReading.h"
#include "model/SlideElementKinds.h"

#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

namespace sm::dump {

namespace {

// The run's text in double quotes, with quotes, backslashes and control
// characters escaped so that every run stays on one line.
QString quoted(const QString& text)
{
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            result += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            result += QStringLiteral("\\t");
        else if (c.unicode() < 0x20)
            result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result + QLatin1Char('"');
}

void describeCodeBlock(const SlideElementCodeBlock& block, QTextStream& out)
{
    for (const QString& warning : block.warningsWithAssetProvider(nullptr))
        out << "  warning: " << warning << "\n";
    const AttributedString& text = block.highlightedText();
    for (const AttributedString::Run& run : text.runs()) {
        // The highlighter's placeholder colours carry the bucket in blue.
        const int bucket = run.attributes().foregroundColor ? run.attributes().foregroundColor->blue() : 255;
        out << "  " << bucket << " " << quoted(text.string().mid(run.range.location, run.range.length)) << "\n";
    }
}

} // namespace

std::optional<QString> highlightDump(const QString& path, QString* error)
{
    const std::optional<QString> text = readTalkText(path, error);
    if (!text)
        return std::nullopt;
    // The trailing slash makes the talk's folder the base: against /talks/demo/ the name a.png
    // gives /talks/demo/a.png, while without the slash it would give /talks/a.png.
    const SlideDeckPtr deck = slideDeckFromText(*text, QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));

    QString result;
    QTextStream out(&result);
    for (std::size_t s = 0; s < deck->slides().size(); ++s) {
        // Starts again on every slide, so a block is named by its slide and its number together.
        int blockNumber = 0;
        const auto visit = [&](const SlideElementPtr& element, bool&) {
            const auto* block = dynamic_cast<const SlideElementCodeBlock*>(element.get());
            if (!block)
                return;
            const QString language = block->language().value_or(QString());
            out << "slide " << s + 1 << ", code block " << ++blockNumber << ": "
                << (language.isEmpty() ? QStringLiteral("no language") : QStringLiteral("language ") + quoted(language)) << "\n";
            describeCodeBlock(*block, out);
        };
        const Slide& slide = *deck->slides()[s];
        // The child itself goes to visit first, as a code block may stand at the top of a slide,
        // and the enumeration then hands on the elements nested in it. visit leaves its flag
        // alone, so no block ends the walk early.
        for (const SlideElementPtr& element : slide.children()) {
            bool stop = false;
            visit(element, stop);
            element->deepEnumerateObjectsUsingBlock(visit);
        }
    }
    out.flush();
    return result;
}

int runHighlightDump(const QStringList& args)
{
    QTextStream err(stderr);
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) {
        err << "slidemill-dump highlight: usage: highlight FILE\n";
        return 2;
    }
    QString error;
    const std::optional<QString> dump = highlightDump(args.first(), &error);
    if (!dump) {
        err << "slidemill-dump highlight: " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << *dump;
    return 0;
}

} // namespace sm::dump
