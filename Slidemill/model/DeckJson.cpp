/*
 * Builds the JSON objects for decks, slides, deck differences and colours. For each slide a fresh
 * ElementWriter first numbers the content elements and then the presenter notes; after that the
 * element trees, the roles and the hidden lists all look ids up in that one table. Numbering
 * therefore has to come before any output, and ids start again at 0 on every slide. Colours and
 * optional values turn into JSON null when there is nothing to show.
 */
#include "model/DeckJson.h"

#include "model/AssetProvider.h"
#include "model/SlideElementKinds.h"

#include <QHash>
#include <QJsonArray>

namespace sm {

namespace {

// Expects 0 to 255 and pads to two digits: 10 gives "0A".
QString hexByte(int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

QString kindOf(const SlideElement& e)
{
    // Classes that serve several kinds show the kind; the rest their class.
    const QString cls = e.className();
    if (cls == QLatin1String("SlideElement") || cls == QLatin1String("SlideElementHeader")
        || cls == QLatin1String("SlideElementTableCell"))
        return QString::fromLatin1(slideElementTypeName(e.type()));
    // Cuts the 12 characters of the common prefix, so a class called SlideElementQuote would show
    // as "Quote".
    return cls.mid(int(qstrlen("SlideElement")));
}

// Numbers a slide's elements in pre-order and writes them.
class ElementWriter {
public:
    // Ids are keyed by object address, so the elements must outlive the writer's use. An element
    // that occurs in several places, as a shared table cell does, is numbered at each occurrence
    // and keeps the last number, which leaves gaps in the sequence.
    void number(const SlideElements& list)
    {
        for (const auto& e : list) {
            m_ids.insert(e.get(), m_next++);
            if (e->children())
                number(*e->children());
        }
    }
    // An element that was not numbered appears as -1, so the array keeps the length of the list.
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
        // Elements outside the numbered trees are written without an id instead of with -1.
        if (const auto it = m_ids.constFind(&e); it != m_ids.constEnd())
            o.insert(QStringLiteral("id"), *it);
        o.insert(QStringLiteral("kind"), kindOf(e));
        o.insert(QStringLiteral("type"), QStringLiteral("0x%1").arg(e.type(), 0, 16));
        // An absent value leaves its key out, while an empty string is still written; the same
        // holds for an empty list of children.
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
    // Null means that no list was set, which readers can tell from an empty list.
    QJsonValue optionalElements(const std::optional<SlideElements>& list) const
    {
        return list ? QJsonValue(elements(*list)) : QJsonValue(QJsonValue::Null);
    }

private:
    QHash<const SlideElement*, int> m_ids;
    int m_next = 0;
};

} // namespace

QJsonObject slideJson(const Slide& slide)
{
    ElementWriter writer;
    // The notes continue the count of the content: with five content elements numbered 0 to 4, the
    // first note gets 5.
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
    // The entry at index n lists the elements still hidden in build step n.
    for (std::uint64_t step = 0; step < builds.numberOfBuilds(); ++step)
        hidden.append(writer.ids(builds.hiddenElementsInBuildStep(step)));

    QJsonArray permissionURLs;
    QJsonArray assets;
    // Each asset URL goes into both lists, first as something needing permission and then with its
    // formats as enum numbers. File links follow in the permission list alone, and repeated URLs
    // are kept.
    for (const auto& info : slide.assetInfosWithContext(nullptr)) {
        permissionURLs.append(info.url().toString(QUrl::FullyEncoded));
        QJsonArray formats;
        for (AssetFormat f : info.formats())
            formats.append(int(f));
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
    // QJsonObject keeps its keys sorted, so the order in which the configuration is walked does
    // not show in the output.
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
    // The deck's footer is written by a new writer that has numbered nothing, so its elements
    // carry no ids.
    return QJsonObject{
        {"options", QJsonObject{{"configuration", configuration},
                                {"footer", ElementWriter().optionalElements(options.footerElements())},
                                {"theme", theme}}},
        {"slides", slides},
    };
}

namespace {

// Null stands for "all" and an empty array for "none", so the two must stay distinct. The cast is
// there because QJsonValue takes signed 64-bit integers, not size_t.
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

QJsonObject deckDiffJson(const SlideDeckDiff& diff)
{
    return QJsonObject{{"deleted", indexesJson(diff.deletedIndexes())},
                       {"inserted", indexesJson(diff.insertedIndexes())},
                       {"optionsChanged", diff.slideDeckOptionsChanged()},
                       {"themeChanged", diff.defaultThemeChanged()}};
}

QJsonValue colorJson(const std::optional<QColor>& color)
{
    if (!color || !color->isValid())
        return QJsonValue::Null;
    // An extended-range colour (a component outside 0 to 1) as [r, g, b, a].
    float r, g, b, a;
    // The range test has to use the extended form, since plain 8-bit RGB cannot hold a component
    // such as red 1.2; that colour comes out as an array of four numbers.
    color->toExtendedRgb().getRgbF(&r, &g, &b, &a);
    for (float v : {r, g, b, a})
        if (v < 0 || v > 1)
            return QJsonArray{double(r), double(g), double(b), double(a)};
    const QColor c = color->toRgb();
    // Opaque red gives "#FF0000"; with alpha 128 it gives "#FF000080".
    QString hex = QStringLiteral("#") + hexByte(c.red()) + hexByte(c.green()) + hexByte(c.blue());
    if (c.alpha() != 255)
        hex += hexByte(c.alpha());
    return hex;
}

} // namespace sm
