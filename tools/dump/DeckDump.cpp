#include "DeckDump.h"

#include "StylesDump.h"

#include "foundation/RezovadorIdeConfiguration.h"
#include "model/SlideDeckDiff.h"
#include "model/SlideDeckReading.h"
#include "model/SlideElementKinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTextStream>

namespace sm::dump {

namespace {

int fail(const char* command, const QString& message)
{
    QTextStream(stderr) << "slidemill-dump " << command << ": " << message << "\n";
    return 1;
}

// The text of a presentation file, or an error message.
std::optional<QString> readText(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError()) {
        *error = QStringLiteral("%1 is not UTF-8 text").arg(path);
        return std::nullopt;
    }
    return text;
}

QUrl folderOf(const QString& path) { return QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')); }

// The program registers its configuration defaults at start; so does the
// tool, so that the switches (tables, slide commands, colour overrides)
// read as the program reads them unless the user changed them.
void registerDefaults()
{
    static const bool once = [] {
        RezovadorIdeConfiguration().registerStandardUserDefaults();
        return true;
    }();
    Q_UNUSED(once);
}

void writeJson(const QJsonObject& object)
{
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    out << QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QString kindOf(const SlideElement& e)
{
    // Classes that serve several kinds show the kind; the rest their class.
    const QString cls = e.className();
    if (cls == QLatin1String("SlideElement") || cls == QLatin1String("SlideElementHeader")
        || cls == QLatin1String("SlideElementTableCell"))
        return QString::fromLatin1(slideElementTypeName(e.type()));
    return cls.mid(int(qstrlen("SlideElement")));
}

// Numbers a slide's elements in pre-order and writes them.
class ElementWriter {
public:
    void number(const SlideElements& list)
    {
        for (const auto& e : list) {
            m_ids.insert(e.get(), m_next++);
            if (e->children())
                number(*e->children());
        }
    }
    QJsonArray ids(const SlideElements& list) const
    {
        QJsonArray result;
        for (const auto& e : list)
            result.append(m_ids.value(e.get(), -1));
        return result;
    }
    QJsonArray elements(const SlideElements& list) const
    {
        QJsonArray result;
        for (const auto& e : list)
            result.append(element(*e));
        return result;
    }
    QJsonObject element(const SlideElement& e) const
    {
        QJsonObject o;
        if (const auto it = m_ids.constFind(&e); it != m_ids.constEnd())
            o.insert(QStringLiteral("id"), *it);
        o.insert(QStringLiteral("kind"), kindOf(e));
        o.insert(QStringLiteral("type"), QStringLiteral("0x%1").arg(e.type(), 0, 16));
        if (e.content())
            o.insert(QStringLiteral("content"), *e.content());
        if (e.metaContent())
            o.insert(QStringLiteral("metaContent"), *e.metaContent());
        o.insert(QStringLiteral("layout"), qint64(e.layout()));
        o.insert(QStringLiteral("scaling"), qint64(e.scaling()));
        if (e.children())
            o.insert(QStringLiteral("children"), elements(*e.children()));
        return o;
    }
    QJsonValue optionalElements(const std::optional<SlideElements>& list) const
    {
        return list ? QJsonValue(elements(*list)) : QJsonValue(QJsonValue::Null);
    }

private:
    QHash<const SlideElement*, int> m_ids;
    int m_next = 0;
};

QJsonObject slideJson(const Slide& slide)
{
    ElementWriter writer;
    writer.number(slide.children());
    writer.number(slide.presenterNoteElements());

    const SlideOptions& options = slide.options();
    const ThemeOverride& override_ = options.themeOverride();
    QJsonObject optionsJson{
        {"slideNumber", options.displaySlideNumber()},
        {"slideCount", options.displaySlideCount()},
        {"autoscale", options.autoScale()},
        {"buildLists", options.buildSteps()},
        {"footer", writer.optionalElements(options.footerElements())},
        {"override", QJsonObject{{"background", colorJson(override_.backgroundColor())},
                                 {"text", colorJson(override_.textColor())},
                                 {"accent", colorJson(override_.accentColor())}}},
    };

    const SlideBuildList& builds = slide.buildList();
    QJsonArray hidden;
    for (std::uint64_t step = 0; step < builds.numberOfBuilds(); ++step)
        hidden.append(writer.ids(builds.hiddenElementsInBuildStep(step)));

    QJsonArray permissionURLs;
    QJsonArray assets;
    for (const auto& info : slide.assetInfosWithContext(nullptr)) {
        permissionURLs.append(info.url().toString(QUrl::FullyEncoded));
        QJsonArray formats;
        for (int f : info.formats())
            formats.append(f);
        assets.append(QJsonObject{{"url", info.url().toString(QUrl::FullyEncoded)}, {"formats", formats}});
    }
    for (const auto& url : slide.fileLinkURLs())
        permissionURLs.append(url.toString(QUrl::FullyEncoded));

    return QJsonObject{
        {"range", QJsonArray{qint64(slide.range().location), qint64(slide.range().length)}},
        {"options", optionsJson},
        {"builds", qint64(builds.numberOfBuilds())},
        {"hidden", hidden},
        {"children", writer.elements(slide.children())},
        {"presenterNotes", writer.elements(slide.presenterNoteElements())},
        {"roles", QJsonObject{{"foreground", writer.ids(slide.foregroundElements())},
                              {"header", writer.ids(slide.headerElements())},
                              {"body", writer.ids(slide.bodyElements())},
                              {"background", writer.ids(slide.backgroundElements())},
                              {"footnotes", writer.ids(slide.footnotes())}}},
        {"flags", QJsonObject{{"foregroundHasOnlyHeaders", slide.foregroundHasOnlyHeaders()},
                              {"foregroundHasOnlyQuote", slide.foregroundHasOnlyQuote()},
                              {"hasOnlyBackgroundElements", slide.hasOnlyBackgroundElements()},
                              {"hasBackgroundImages", slide.hasBackgroundImages()},
                              {"hasLeftImage", slide.hasLeftImage()},
                              {"hasRightImage", slide.hasRightImage()},
                              {"hasSplitImage", slide.hasSplitImage()},
                              {"hasFooter", slide.hasFooter()},
                              {"hasPresenterNotes", slide.hasPresenterNotes()},
                              {"hasScalableElement", slide.hasScalableElement()}}},
        {"permissionURLs", permissionURLs},
        {"assets", assets},
    };
}

QJsonObject deckJson(const SlideDeck& deck)
{
    const SlideDeckOptions& options = deck.slideDeckOptions();
    QJsonObject configuration;
    for (auto it = options.configuration().constBegin(); it != options.configuration().constEnd(); ++it)
        configuration.insert(it.key(), *it);
    QJsonValue theme = QJsonValue::Null;
    if (const auto& d = options.defaultThemeDescriptor())
        theme = QJsonObject{{"name", d->name() ? QJsonValue(*d->name()) : QJsonValue::Null},
                            {"variant", d->variant() ? QJsonValue(*d->variant()) : QJsonValue::Null}};
    QJsonArray slides;
    for (const auto& slide : deck.slides())
        slides.append(slideJson(*slide));
    return QJsonObject{
        {"options", QJsonObject{{"configuration", configuration},
                                {"footer", ElementWriter().optionalElements(options.footerElements())},
                                {"theme", theme}}},
        {"slides", slides},
    };
}

QJsonValue indexesJson(const std::optional<std::vector<std::size_t>>& indexes)
{
    if (!indexes)
        return QJsonValue::Null;
    QJsonArray result;
    for (auto i : *indexes)
        result.append(qint64(i));
    return result;
}

} // namespace

namespace {

// A build step: digits only.
std::optional<std::uint64_t> stepNumber(const QString& text)
{
    bool ok = false;
    const qulonglong step = text.toULongLong(&ok);
    if (!ok || text.isEmpty() || !text.front().isDigit())
        return std::nullopt;
    return step;
}

} // namespace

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
            request.aspectRatio = args[++i] == QLatin1String("4:3") ? AspectRatio4x3 : AspectRatio16x9;
        else if (request.path.isEmpty() && !arg.startsWith(QLatin1String("--")))
            request.path = arg;
        else
            return std::nullopt;
    }
    // A theme or an aspect only make sense with the styles.
    if (request.path.isEmpty() || (!request.styles && (request.theme || request.buildStep || request.aspectRatio != AspectRatio16x9)))
        return std::nullopt;
    return request;
}

std::optional<QJsonObject> deckDump(const DeckDumpRequest& request, QString* error)
{
    registerDefaults();
    const auto text = readText(request.path, error);
    if (!text)
        return std::nullopt;
    const QUrl folder = request.baseURL.isEmpty() ? folderOf(request.path) : request.baseURL;
    const SlideDeckPtr deck = slideDeckFromText(*text, folder);
    QJsonObject json = deckJson(*deck);
    if (!request.styles)
        return json;

    const Theme::Ptr theme = themeForDump(request.theme, *deck, error);
    if (!theme) {
        if (error->isEmpty())
            *error = QStringLiteral("no theme is registered");
        return std::nullopt;
    }
    theme->prepareStylesheetsForSlideDeck(deck, request.aspectRatio);
    QJsonArray slides = json.value(QStringLiteral("slides")).toArray();
    for (qsizetype i = 0; i < slides.size(); ++i) {
        QJsonObject slide = slides[i].toObject();
        const SlidePtr& model = deck->slides()[std::size_t(i)];
        addStyles(slide, *model, theme->stylesheetForSlide(model.get()), request.buildStep, folder);
        slides[i] = slide;
    }
    json.insert(QStringLiteral("slides"), slides);
    json.insert(QStringLiteral("theme"), QJsonObject{{"name", theme->name()},
                                                     {"scheme", theme->variantName()},
                                                     {"aspect", request.aspectRatio == AspectRatio4x3 ? "4:3" : "16:9"}});
    return json;
}

int runDeckDump(const QStringList& args)
{
    const auto request = parseDeckDumpArguments(args);
    if (!request)
        return fail("deck", QStringLiteral("usage: deck FILE [--base-url URL] [--styles [--theme THEME[:SCHEME]|PACKAGE] [--aspect 16:9|4:3] [--step N]]"));
    QString error;
    const auto json = deckDump(*request, &error);
    if (!json)
        return fail("deck", error);
    writeJson(*json);
    return 0;
}

int runDiffDump(const QStringList& args)
{
    registerDefaults();
    if (args.size() != 2)
        return fail("diff", QStringLiteral("usage: diff OLD NEW (OLD may be - for none)"));
    QString error;
    SlideDeckPtr oldDeck;
    if (args[0] != QLatin1String("-")) {
        const auto text = readText(args[0], &error);
        if (!text)
            return fail("diff", error);
        oldDeck = slideDeckFromText(*text, folderOf(args[0]));
    }
    const auto text = readText(args[1], &error);
    if (!text)
        return fail("diff", error);
    const auto newDeck = slideDeckFromText(*text, folderOf(args[1]));
    const SlideDeckDiff diff = SlideDeckDiffer::diffBetweenFirstSlideDeck(oldDeck.get(), *newDeck);
    writeJson(QJsonObject{{"deleted", indexesJson(diff.deletedIndexes())},
                          {"inserted", indexesJson(diff.insertedIndexes())},
                          {"optionsChanged", diff.slideDeckOptionsChanged()},
                          {"themeChanged", diff.defaultThemeChanged()}});
    return 0;
}

} // namespace sm::dump
