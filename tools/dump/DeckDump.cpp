/*
 * Reads a presentation file into a deck and writes it as JSON, or compares two files and writes
 * what changed. Arguments become a request first, and the configuration defaults are registered
 * before text is turned into a deck. With styles, a theme is found from the request or the deck
 * and its stylesheets supply the styled text. The dump can be built as one object or written slide
 * by slide, which avoids holding the JSON of all slides at once. Helpers pass failures up as a
 * message, and the commands print it and return 1.
 */
#include "DeckDump.h"
#include "StreamedJson.h"

#include "themes/ThemeArgument.h"

#include "document/SourceFile.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "model/DeckJson.h"
#include "model/SlideDeckDiff.h"
#include "model/SlideDeckReading.h"
#include "themes/StylesJson.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace sm::dump {

namespace {

// Returns 1 for bad usage as well as for failed reads and writes, so a command can return its
// result directly.
int fail(const char* command, const QString& message)
{
    QTextStream(stderr) << "slidemill-dump " << command << ": " << message << "\n";
    return 1;
}

// Says why a write to the output failed; answers false.
bool writeFailed(const QIODevice& out, QString* error)
{
    *error = QStringLiteral("cannot write the dump: %1").arg(out.errorString());
    return false;
}

// The closing slash matters when links are resolved: for /talks/a.md the base is /talks/, and
// img.png becomes /talks/img.png. Without it the last part would be replaced, giving /img.png.
QUrl folderOf(const QString& path) { return QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')); }

// The program registers its configuration defaults at start; so does the
// tool, so that the switches (tables, slide commands, colour overrides)
// read as the program reads them unless the user changed them.
void registerDefaults()
{
    // The initialiser of a local static runs on the first call only, so later calls cost nothing.
    static const bool once = [] {
        RezovadorIdeConfiguration().registerStandardUserDefaults();
        return true;
    }();
    Q_UNUSED(once);
}

void writeJson(const QJsonObject& object)
{
    // The JSON arrives as UTF-8 bytes, which the stream decodes and encodes again, so the encoding
    // is set explicitly.
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    out << QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// A build step: digits only.
std::optional<std::uint64_t> stepNumber(const QString& text)
{
    // The number parser also takes leading spaces and a plus sign, hence the test of the first
    // character: "12" gives 12, while "+3" gives none.
    bool ok = false;
    const qulonglong step = text.toULongLong(&ok);
    if (!ok || text.isEmpty() || !text.front().isDigit())
        return std::nullopt;
    return step;
}

} // namespace

std::optional<QString> readTalkText(const QString& path, QString* error)
{
    SourceFileRead read = readSourceFile(path);
    if (!read.isRead()) {
        *error = read.problem;
        return std::nullopt;
    }
    return std::move(read.text);
}

// An option consumes its value by advancing the index. One that lacks a value, or has an
// unacceptable step or aspect, matches no branch and reaches the final else, because it starts
// with two dashes. A second file name ends there too, since the path is already set.
std::optional<DeckDumpRequest> parseDeckDumpArguments(const QStringList& args)
{
    DeckDumpRequest request;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--base-url") && hasValue)
            request.baseURL = QUrl::fromUserInput(args[++i], QDir::currentPath(), QUrl::AssumeLocalFile);
        else if (arg == QLatin1String("--styles"))
            request.styles = true;
        else if (arg == QLatin1String("--theme") && hasValue)
            request.theme = args[++i];
        else if (arg == QLatin1String("--step") && hasValue && stepNumber(args[i + 1]))
            request.buildStep = stepNumber(args[++i]);
        else if (arg == QLatin1String("--aspect") && hasValue && (args[i + 1] == QLatin1String("16:9") || args[i + 1] == QLatin1String("4:3")))
            request.aspectRatio = args[++i] == QLatin1String("4:3") ? AspectRatio::Ratio4x3 : AspectRatio::Ratio16x9;
        else if (request.path.isEmpty() && !arg.startsWith(QLatin1String("--")))
            request.path = arg;
        else
            return std::nullopt;
    }
    // A theme or an aspect only make sense with the styles.
    if (request.path.isEmpty() || (!request.styles && (request.theme || request.buildStep || request.aspectRatio != AspectRatio::Ratio16x9)))
        return std::nullopt;
    return request;
}

SlideDeckPtr readSlideDeck(const QString& path, const QUrl& baseURL, QString* error)
{
    registerDefaults();
    const auto text = readTalkText(path, error);
    if (!text)
        return nullptr;
    return slideDeckFromText(*text, baseURL.isEmpty() ? folderOf(path) : baseURL);
}

std::optional<QJsonObject> deckDump(const DeckDumpRequest& request, QString* error)
{
    const SlideDeckPtr deck = readSlideDeck(request.path, request.baseURL, error);
    if (!deck)
        return std::nullopt;
    // The same base that readSlideDeck used for the deck, worked out again because the styles need
    // it too.
    const QUrl folder = request.baseURL.isEmpty() ? folderOf(request.path) : request.baseURL;
    if (!request.styles)
        return deckJson(*deck);

    const Theme::Ptr theme = themeForArgument(request.theme, *deck, error);
    if (!theme) {
        if (error->isEmpty())
            *error = QStringLiteral("no theme is registered");
        return std::nullopt;
    }
    return styledDeckJson(deck, theme, request.aspectRatio, request.buildStep, folder);
}

bool writeDeckDump(const DeckDumpRequest& request, QIODevice& out, QString* error)
{
    const SlideDeckPtr deck = readSlideDeck(request.path, request.baseURL, error);
    if (!deck)
        return false;
    // Everything but the slides, as the dump of a deck without slides has it.
    const SlideDeckPtr noSlides = SlideDeck::slideDeckWithSlides({}, deck->slideDeckOptions());
    // Called by the writer for one index at a time, so each slide's JSON exists only while it is
    // written. If the writer returns false, writeFailed fills in the message and the whole
    // expression is false.
    const auto slideAt = [&](std::size_t index) { return slideJson(*deck->slides()[index]); };
    if (!request.styles)
        return writeJsonWithStreamedArray(out, deckJson(*noSlides), QStringLiteral("slides"), deck->numberOfSlides(), slideAt) || writeFailed(out, error);

    const Theme::Ptr theme = themeForArgument(request.theme, *deck, error);
    if (!theme) {
        if (error->isEmpty())
            *error = QStringLiteral("no theme is registered");
        return false;
    }
    const QUrl folder = request.baseURL.isEmpty() ? folderOf(request.path) : request.baseURL;
    // Made from the deck without slides before the theme is prepared for the real one, so the
    // stylesheets fetched below belong to the real deck.
    const QJsonObject rest = styledDeckJson(noSlides, theme, request.aspectRatio, request.buildStep, folder);
    // One slide's stylesheet at a time, in slide order.
    theme->prepareStylesheetsOnDemandForSlideDeck(deck, request.aspectRatio);
    return writeJsonWithStreamedArray(out, rest, QStringLiteral("slides"), deck->numberOfSlides(),
                                      [&](std::size_t index) {
                                          const SlidePtr& slide = deck->slides()[index];
                                          QJsonObject json = slideJson(*slide);
                                          addStyles(json, *slide, theme->stylesheetForSlide(slide.get()), request.buildStep, folder);
                                          return json;
                                      })
           || writeFailed(out, error);
}

int runDeckDump(const QStringList& args)
{
    const auto request = parseDeckDumpArguments(args);
    if (!request)
        return fail("deck", QStringLiteral("usage: deck FILE [--base-url URL] [--styles [--theme THEME[:SCHEME]|PACKAGE] [--aspect 16:9|4:3] [--step N]]"));
    QString error;
    QFile out;
    // Standard output is wrapped in a file device because the streamed writer needs one; QFile
    // does not close the handle it was given.
    if (!out.open(stdout, QIODevice::WriteOnly) || !writeDeckDump(*request, out, &error))
        return fail("deck", error);
    return 0;
}

int runDiffDump(const QStringList& args)
{
    // Needed here because this command makes its decks directly and does not pass through
    // readSlideDeck.
    registerDefaults();
    if (args.size() != 2)
        return fail("diff", QStringLiteral("usage: diff OLD NEW (OLD may be - for none)"));
    QString error;
    // Stays null when the first argument is "-", and the differ then gets a null old deck, which
    // stands for a first read.
    SlideDeckPtr oldDeck;
    if (args[0] != QLatin1String("-")) {
        const auto text = readTalkText(args[0], &error);
        if (!text)
            return fail("diff", error);
        oldDeck = slideDeckFromText(*text, folderOf(args[0]));
    }
    const auto text = readTalkText(args[1], &error);
    if (!text)
        return fail("diff", error);
    // Each version resolves its links against its own folder, so the two files may lie in
    // different places.
    const auto newDeck = slideDeckFromText(*text, folderOf(args[1]));
    const SlideDeckDiff diff = SlideDeckDiffer::diffBetweenFirstSlideDeck(oldDeck.get(), *newDeck);
    writeJson(deckDiffJson(diff));
    return 0;
}

} // namespace sm::dump
