/*
 * Writes a styled deck as JSON by extending the plain deck JSON. The theme prepares its
 * stylesheets for the whole deck first; then each slide object gains its stylesheet, and each
 * child that yields an attributed string gains that string with its runs. The helpers in the
 * unnamed namespace each write one kind of value, and the exported functions combine them. JSON
 * objects and arrays taken out of their parents are copies, so every level changes its copy and
 * stores it back.
 */
#include "themes/StylesJson.h"

#include "foundation/Services.h"
#include "model/DeckJson.h"
#include "model/SlideDisplayMode.h"
#include "themes/FontManager.h"
#include "themes/ImageFilter.h"
#include "themes/StylesheetRenderingContext.h"

#include <QJsonArray>
#include <QTextBoundaryFinder>

namespace sm {

namespace {

// A string, because a 64-bit mask can exceed 2^53, beyond which many JSON readers round numbers.
// 255 gives "0xff".
QJsonValue hexValue(std::uint64_t value) { return QStringLiteral("0x%1").arg(value, 0, 16); }

QJsonObject insetsJson(const EdgeInsets& insets)
{
    return QJsonObject{{"top", insets.top}, {"left", insets.left}, {"bottom", insets.bottom}, {"right", insets.right}};
}

// Null stands for no text, so it stays distinct from an empty string.
QJsonValue optionalText(const std::optional<QString>& text) { return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null); }

QJsonObject shadowJson(const TextShadow& shadow)
{
    return QJsonObject{{"offset", QJsonArray{shadow.offset.x(), shadow.offset.y()}},
                       {"blurRadius", shadow.blurRadius},
                       {"color", colorJson(shadow.color)}};
}

QJsonValue contextJson(const TextContext& context)
{
    // Of an object context only its presence is shown; a named one is written by its name.
    return context.object() ? QJsonValue(QStringLiteral("<object>")) : QJsonValue(context.name());
}

// The face is the one that draws the run's characters (the descriptor's own
// face, or the face that stands in for characters it lacks).
QJsonObject fontJson(const FontDescriptor& font, const FontFace* face)
{
    // Everything but the face comes from the descriptor as it was asked for. When another font
    // stands in for missing characters, family and face can therefore disagree, which shows the
    // substitution.
    return QJsonObject{
        {"family", font.family},
        {"face", face ? QJsonValue(face->faceName) : QJsonValue(QJsonValue::Null)},
        {"size", font.pointSize},
        {"weight", font.weight},
        {"bold", font.isBold()},
        {"italic", font.isItalic()},
    };
}

QJsonObject paragraphJson(const ParagraphStyle& style)
{
    QJsonArray tabs;
    for (const TextTab& tab : style.tabStops)
        tabs.append(QJsonObject{{"alignment", int(tab.alignment)}, {"location", tab.location}});
    QJsonObject o{
        {"alignment", int(style.alignment)},
        {"firstLineHeadIndent", style.firstLineHeadIndent},
        {"headIndent", style.headIndent},
        {"tailIndent", style.tailIndent},
        {"lineHeightMultiple", style.lineHeightMultiple},
        {"paragraphSpacing", style.paragraphSpacing},
        {"paragraphSpacingBefore", style.paragraphSpacingBefore},
    };
    // The twelve default stops would only hide the ones a theme set.
    if (style.tabStops != ParagraphStyle::defaultTabStops())
        o.insert(QStringLiteral("tabStops"), tabs);
    // Zero counts as not set for this and the next three values, so they appear only when a style
    // gives them something else.
    if (style.defaultTabInterval != 0)
        o.insert(QStringLiteral("defaultTabInterval"), style.defaultTabInterval);
    if (style.minimumLineHeight != 0)
        o.insert(QStringLiteral("minimumLineHeight"), style.minimumLineHeight);
    if (style.maximumLineHeight != 0)
        o.insert(QStringLiteral("maximumLineHeight"), style.maximumLineHeight);
    if (style.lineSpacing != 0)
        o.insert(QStringLiteral("lineSpacing"), style.lineSpacing);
    return o;
}

QJsonValue attachmentJson(const TextAttachment& attachment)
{
    // Only the space the attachment takes up is recorded, not what it draws.
    const QSizeF size = attachment.cellSize();
    return QJsonObject{{"width", size.width()}, {"height", size.height()}};
}

QJsonObject runJson(const TextAttributes& a, TextRange range, const FontFace* drawingFace)
{
    // The second number is the end, not the length: a run at location 5 with length 3 gives [5,
    // 8].
    QJsonObject o{{"range", QJsonArray{qint64(range.location), qint64(range.end())}}};
    // Each test below asks whether the attribute is present, not what it holds. A baseline offset
    // of 0 or a hidden flag of false is therefore still written once it is set.
    if (a.font)
        o.insert(QStringLiteral("font"), fontJson(*a.font, drawingFace));
    if (a.foregroundColor)
        o.insert(QStringLiteral("color"), colorJson(a.foregroundColor));
    if (a.backgroundColor)
        o.insert(QStringLiteral("backgroundColor"), colorJson(a.backgroundColor));
    if (a.paragraphStyle)
        o.insert(QStringLiteral("paragraph"), paragraphJson(*a.paragraphStyle));
    if (a.baselineOffset)
        o.insert(QStringLiteral("baselineOffset"), *a.baselineOffset);
    if (a.kern)
        o.insert(QStringLiteral("kern"), *a.kern);
    if (a.underlineStyle)
        o.insert(QStringLiteral("underlineStyle"), *a.underlineStyle);
    if (a.underlineColor)
        o.insert(QStringLiteral("underlineColor"), colorJson(a.underlineColor));
    if (a.underlineWidth)
        o.insert(QStringLiteral("underlineWidth"), *a.underlineWidth);
    if (a.underlineOffset)
        o.insert(QStringLiteral("underlineOffset"), *a.underlineOffset);
    if (a.strikethroughStyle)
        o.insert(QStringLiteral("strikethroughStyle"), *a.strikethroughStyle);
    if (a.strikethroughColor)
        o.insert(QStringLiteral("strikethroughColor"), colorJson(a.strikethroughColor));
    if (a.strikethroughWidth)
        o.insert(QStringLiteral("strikethroughWidth"), *a.strikethroughWidth);
    if (a.shadow)
        o.insert(QStringLiteral("shadow"), shadowJson(*a.shadow));
    if (a.link)
        o.insert(QStringLiteral("link"), a.link->toString(QUrl::FullyEncoded));
    if (a.attachment)
        o.insert(QStringLiteral("attachment"), attachmentJson(*a.attachment));
    if (a.letterCase)
        o.insert(QStringLiteral("letterCase"), *a.letterCase);
    if (a.context)
        o.insert(QStringLiteral("context"), contextJson(*a.context));
    if (a.hidden)
        o.insert(QStringLiteral("hidden"), *a.hidden);
    return o;
}

QJsonValue imageFilterJson(const std::shared_ptr<const ImageFilter>& filter)
{
    if (!filter)
        return QJsonValue::Null;
    QJsonObject o;
    const QVariantMap description = filter->description();
    for (auto it = description.cbegin(); it != description.cend(); ++it) {
        // Colours are picked out by type so that colorJson writes them like the other colours
        // here; fromVariant would give them a form of its own.
        const bool isColor = it.value().typeId() == QMetaType::QColor;
        o.insert(it.key(), isColor ? colorJson(it.value().value<QColor>()) : QJsonValue::fromVariant(it.value()));
    }
    return o;
}

QJsonValue layoutDescriptorsJson(const std::optional<LayoutDescriptorList>& list)
{
    // Null means the stylesheet has no list at all; a list without rules gives an empty array.
    if (!list)
        return QJsonValue::Null;
    QJsonArray result;
    for (const auto& d : *list) {
        QJsonObject o{{"type1", hexValue(d->type1.bits())}, {"attribute1", d->attribute1}, {"relation", d->relation},
                      {"type2", hexValue(d->type2.bits())}, {"attribute2", d->attribute2}};
        // A computed distance depends on two views, and there are none here. The word takes the
        // number's place because the constant field would read 0, which looks like a real
        // distance.
        if (d->isComputed())
            o.insert(QStringLiteral("constant"), QStringLiteral("computed"));
        else
            o.insert(QStringLiteral("constant"), d->constant);
        result.append(o);
    }
    return result;
}

} // namespace

QJsonObject textStyleJson(const TextStyle& style)
{
    QJsonObject o;
    // TextStyle's own test decides what is unset, so the marker value never reaches the output as
    // if it were a measurement.
    const auto number = [&o](const char* name, double value) {
        if (!TextStyle::isUnset(value))
            o.insert(QLatin1String(name), value);
    };
    // Kept apart from the lambda above so that the integer form of isUnset is chosen and the value
    // does not pass through a double, which is exact only up to 2^53.
    const auto integer = [&o](const char* name, qint64 value) {
        if (!TextStyle::isUnset(value))
            o.insert(QLatin1String(name), value);
    };
    if (style.family)
        o.insert(QStringLiteral("family"), *style.family);
    number("size", style.size);
    // A factor of 1.0 is taken as not set. The fields below without an isUnset test likewise have
    // a neutral value that is left out: zero for the traits and letter case, natural for the
    // alignment.
    if (style.sizeFactor != 1.0)
        o.insert(QStringLiteral("sizeFactor"), style.sizeFactor);
    integer("weight", style.weight);
    if (style.fontTrait)
        o.insert(QStringLiteral("fontTrait"), qint64(style.fontTrait));
    if (style.removeFontTrait)
        o.insert(QStringLiteral("removeFontTrait"), qint64(style.removeFontTrait));
    if (style.color)
        o.insert(QStringLiteral("color"), colorJson(style.color));
    if (style.alignment != TextStyle::NaturalAlignment)
        o.insert(QStringLiteral("alignment"), qint64(style.alignment));
    number("lineHeightMultiple", style.lineHeightMultiple);
    number("paragraphSpacing", style.paragraphSpacing);
    number("paragraphSpacingBefore", style.paragraphSpacingBefore);
    number("headIndent", style.headIndent);
    number("firstLineHeadIndent", style.firstLineHeadIndent);
    number("baselineOffset", style.baselineOffset);
    if (style.letterCase)
        o.insert(QStringLiteral("letterCase"), style.letterCase);
    if (style.context)
        o.insert(QStringLiteral("context"), contextJson(*style.context));
    if (style.shadow)
        o.insert(QStringLiteral("shadow"), shadowJson(*style.shadow));
    integer("underlineStyle", style.underlineStyle);
    number("underlineWidth", style.underlineWidth);
    number("underlineOffset", style.underlineOffset);
    number("strikethroughWidth", style.strikethroughWidth);
    if (style.strikethroughColor)
        o.insert(QStringLiteral("strikethroughColor"), colorJson(style.strikethroughColor));
    return o;
}

QJsonObject stylesheetJson(const Stylesheet& stylesheet)
{
    QJsonObject textStyles;
    // The named styles belong to AbstractStylesheet and not to the Stylesheet interface, so any
    // other implementation gets an empty "textStyles" object. Names without a style are skipped.
    if (const auto* sheet = dynamic_cast<const AbstractStylesheet*>(&stylesheet))
        for (const auto& [name, style] : sheet->namedTextStyles())
            if (style)
                textStyles.insert(name, textStyleJson(*style));

    QJsonArray syntaxColors;
    // The optional is a temporary, but value_or returns a vector by value, which the loop keeps
    // alive. No colours and an empty list both end up as an empty array.
    for (const QColor& color : stylesheet.syntaxHighlightColors().value_or(std::vector<QColor>{}))
        syntaxColors.append(colorJson(color));
    const auto& table = stylesheet.tableStyleDescriptor();
    return QJsonObject{
        {"background", colorJson(stylesheet.backgroundColor())},
        {"textStyles", textStyles},
        {"contentInsets", insetsJson(stylesheet.contentInsets())},
        {"footerInsets", insetsJson(stylesheet.footerInsets())},
        {"leadingIndentForUnorderedList", stylesheet.leadingIndentForUnorderedList()},
        {"leadingIndentForOrderedList", stylesheet.leadingIndentForOrderedList()},
        {"extendedleadingIndentForOrderedList", stylesheet.extendedleadingIndentForOrderedList()},
        {"unorderedListBullet", optionalText(stylesheet.unorderedListBullet())},
        {"quoteAuthorPrefix", optionalText(stylesheet.quoteAuthorPrefix())},
        {"consolidatedSlideNumberSuffix", optionalText(stylesheet.consolidatedSlideNumberSuffix())},
        {"inlineImageAlignment", qint64(stylesheet.inlineImageAlignment())},
        {"centerForegroundViews", stylesheet.centerForegroundViews()},
        {"shouldFilterBackgroundImage", stylesheet.shouldFilterBackgroundImage()},
        {"imageFilter", imageFilterJson(stylesheet.imageFilter())},
        {"syntaxHighlightColors", syntaxColors},
        {"tableStyle", table ? QJsonValue(QJsonObject{{"margin", table->margin()}, {"separatorHeight", table->separatorHeight()}})
                             : QJsonValue(QJsonValue::Null)},
        {"layoutDescriptors", layoutDescriptorsJson(stylesheet.layoutDescriptors())},
    };
}

// The run, split where the face that draws its characters changes.
void appendRuns(QJsonArray& runs, const QString& text, const TextAttributes& a, TextRange range)
{
    const FontManager& fonts = Services::current().fontManager();
    const FontFace* face = a.font ? fonts.faceForDescriptor(*a.font) : nullptr;
    // Without a font, or without a face for it, there is nothing to split by, so the run is
    // written whole and any font in it names a null face.
    if (!face) {
        runs.append(runJson(a, range, nullptr));
        return;
    }
    // start is where the pending run begins and drawing is its face. If a range from 10 to 14 has
    // four one-unit clusters drawn by faces A, A, B, A, the output is [10, 12] in A, [12, 13] in B
    // and [13, 14] in A.
    qsizetype start = range.location;
    const FontFace* drawing = nullptr;
    const QStringView runText = QStringView(text).mid(range.location, range.length);
    // Going by grapheme keeps a surrogate pair or a letter with its combining marks in one piece,
    // so a run never ends inside a visible character. The finder sees only this run's text and
    // counts from 0, hence the added range.location below.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, runText.data(), int(runText.size()));
    // At the end toNextBoundary answers -1, which puts end below i and stops the loop. For a range
    // from 10 to 14, i is then 14 and end is 9. An empty range stops the same way before the first
    // pass.
    for (qsizetype i = range.location, end = range.location + clusters.toNextBoundary(); end > i;
         i = end, end = range.location + clusters.toNextBoundary()) {
        const FontFace* next = &fonts.index().faceDrawing(*face, QStringView(text).mid(i, end - i));
        // Faces are compared by address, so neighbouring clusters share a run only when the index
        // answers the same FontFace object. The null check keeps the first cluster from closing a
        // run that has not begun.
        if (drawing && next != drawing) {
            runs.append(runJson(a, {start, i - start}, drawing));
            start = i;
        }
        drawing = next;
    }
    // The loop closes a run only when the face changes, so the last one is still pending here.
    // After an empty range no face was chosen, and the descriptor's own is named.
    runs.append(runJson(a, {start, range.end() - start}, drawing ? drawing : face));
}

QJsonObject attributedStringJson(const AttributedString& string)
{
    QJsonArray runs;
    string.enumerateRuns([&](const TextAttributes& attributes, TextRange range, bool&) { appendRuns(runs, string.string(), attributes, range); });
    return QJsonObject{{"string", string.string()}, {"runs", runs}};
}

void addStyles(QJsonObject& slideJson, const Slide& slide, const Theme::StylesheetPtr& stylesheet, std::optional<std::uint64_t> buildStep,
               const QUrl& presentationFolder)
{
    // The slide's JSON then stays as it was, with neither "stylesheet" nor "attributed" added.
    if (!stylesheet)
        return;
    slideJson.insert(QStringLiteral("stylesheet"), stylesheetJson(*stylesheet));

    const SlideBuildList& builds = slide.buildList();
    StylesheetRenderingContext::HiddenElements hidden;
    // A step at or past the number of builds hides nothing. With 3 builds, steps 0 to 2 ask for
    // hidden elements, while step 3 or no step shows everything.
    if (buildStep && *buildStep < builds.numberOfBuilds())
        hidden = builds.hiddenElementsInBuildStep(*buildStep);
    const auto context = StylesheetRenderingContext::contextWithStylesheet(stylesheet, std::nullopt, std::move(hidden), presentationFolder);

    QJsonArray children = slideJson.value(QStringLiteral("children")).toArray();
    const SlideElements& elements = slide.children();
    // JSON children and model elements are paired by position, so both must be in the same order.
    // The loop ends with the shorter of the two.
    for (qsizetype i = 0; i < children.size() && std::size_t(i) < elements.size(); ++i) {
        const std::optional<AttributedString> string = elements[std::size_t(i)]->attributedStringWithContext(*context, nullptr, SlideDisplayMode::Thumbnail);
        if (!string)
            continue;
        QJsonObject child = children[i].toObject();
        child.insert(QStringLiteral("attributed"), attributedStringJson(*string));
        children[i] = child;
    }
    slideJson.insert(QStringLiteral("children"), children);
}

QJsonObject styledDeckJson(const SlideDeckPtr& deck, const Theme::Ptr& theme, AspectRatio aspectRatio,
                           std::optional<std::uint64_t> buildStep, const QUrl& presentationFolder)
{
    QJsonObject json = deckJson(*deck);
    // This has to come before the stylesheetForSlide calls below, which fetch what the theme has
    // prepared for this deck and ratio.
    theme->prepareStylesheetsForSlideDeck(deck, aspectRatio);
    QJsonArray slides = json.value(QStringLiteral("slides")).toArray();
    for (qsizetype i = 0; i < slides.size(); ++i) {
        QJsonObject slide = slides[i].toObject();
        // The index comes from the JSON array, so deckJson must write its slides in the deck's
        // order and no more of them than the deck has.
        const SlidePtr& model = deck->slides()[std::size_t(i)];
        addStyles(slide, *model, theme->stylesheetForSlide(model.get()), buildStep, presentationFolder);
        slides[i] = slide;
    }
    json.insert(QStringLiteral("slides"), slides);
    // Every ratio other than 4:3 is reported as 16:9.
    json.insert(QStringLiteral("theme"), QJsonObject{{"name", theme->name()},
                                                     {"scheme", theme->variantName()},
                                                     {"aspect", aspectRatio == AspectRatio::Ratio4x3 ? "4:3" : "16:9"}});
    return json;
}

} // namespace sm
