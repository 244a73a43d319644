/*
 * Turns stylesheets, text styles and laid-out text into JSON for a dump, and finds the theme they
 * come from. themeForDump picks the theme from the deck, a package folder or the registry.
 * addStyles then extends the JSON of one slide: stylesheetJson describes its stylesheet, and
 * attributedStringJson describes the text of each child, with appendRuns splitting the runs by the
 * face that draws them. Colours go through colorJson throughout, so they have one notation. Themes
 * and fonts come from the shared ThemeManager and FontManager.
 */
#include "StylesDump.h"

#include "model/ThemeDescriptor.h"
#include "themes/BlurFilter.h"
#include "themes/CustomTheme.h"
#include "themes/FontManager.h"
#include "themes/OverlayFilter.h"
#include "themes/SlideElementRenderingContextImpl.h"
#include "themes/StylesheetDocument.h"
#include "themes/ThemeManager.h"
#include "themes/builtin/DuotoneFilters.h"

#include <QFileInfo>
#include <QJsonArray>

namespace sm::dump {

namespace {

// Padded to two digits so that colour strings keep their fixed width: 10 gives "0A" and 255 gives
// "FF".
QString hexByte(int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

// Written as a string because a JSON number read as a double is exact only up to 2^53, and these
// are 64-bit values. There is no padding and the letters are small: 255 gives "0xff".
QJsonValue hexValue(std::uint64_t value) { return QStringLiteral("0x%1").arg(value, 0, 16); }

QJsonObject insetsJson(const EdgeInsets& insets)
{
    return QJsonObject{{"top", insets.top}, {"left", insets.left}, {"bottom", insets.bottom}, {"right", insets.right}};
}

// Keeps absent text (null) apart from empty text ("").
QJsonValue optionalText(const std::optional<QString>& text) { return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null); }

QJsonObject shadowJson(const TextShadow& shadow)
{
    return QJsonObject{{"offset", QJsonArray{shadow.offset.x(), shadow.offset.y()}},
                       {"blurRadius", shadow.blurRadius},
                       {"color", colorJson(shadow.color)}};
}

QJsonValue contextJson(const TextContext& context)
{
    // A context that carries an object has no text of its own to print, so a fixed mark stands for
    // it; otherwise the name is written.
    return context.object() ? QJsonValue(QStringLiteral("<object>")) : QJsonValue(context.name());
}

// The face is the one that draws the run's characters (the descriptor's own
// face, or the face that stands in for characters it lacks).
QJsonObject fontJson(const FontDescriptor& font, const FontFace* face)
{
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
    // These members are always present; the ones added after them appear only when they differ
    // from the default.
    QJsonObject o{
        {"alignment", int(style.alignment)},
        {"firstLineHeadIndent", style.firstLineHeadIndent},
        {"headIndent", style.headIndent},
        {"tailIndent", style.tailIndent},
        {"lineHeightMultiple", style.lineHeightMultiple},
        {"paragraphSpacing", style.paragraphSpacing},
        {"paragraphSpacingBefore", style.paragraphSpacingBefore},
    };
    // The platform's twelve default stops would only hide the ones a theme set.
    if (style.tabStops != ParagraphStyle::defaultTabStops())
        o.insert(QStringLiteral("tabStops"), tabs);
    // Zero values are left out from here on, so a missing member reads as 0.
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
    // Only the space the attachment takes up is recorded, not what it shows.
    const QSizeF size = attachment.cellSize();
    return QJsonObject{{"width", size.width()}, {"height", size.height()}};
}

QJsonObject runJson(const TextAttributes& a, TextRange range, const FontFace* drawingFace)
{
    // The range is written as start and end, the end not included: location 4 with length 3 gives
    // [4, 7]. An attribute the run does not carry gets no member below, while one it carries is
    // written even when its value is zero or false, so a kern of 0 differs from no kern.
    QJsonObject o{{"range", QJsonArray{qint64(range.location), qint64(range.end())}}};
    if (a.font)
        o.insert(QStringLiteral("font"), fontJson(*a.font, drawingFace));
    // A colour that is set but invalid still gets its member, with null as the value.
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
    // Percent-encoded in full, so a space in the link appears as %20.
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

QJsonValue imageFilterJson(const std::shared_ptr<ImageFilter>& filter)
{
    // No filter gives null, while a filter of a kind not known here gives the kind "other", so the
    // two stay distinct.
    if (!filter)
        return QJsonValue::Null;
    if (const auto* overlay = dynamic_cast<const OverlayFilter*>(filter.get()))
        return QJsonObject{{"kind", "overlay"},
                           {"color", colorJson(overlay->overlayColor)},
                           {"minimumOpacity", overlay->minimumOpacity},
                           {"maximumOpacity", overlay->maximumOpacity}};
    if (const auto* blur = dynamic_cast<const BlurFilter*>(filter.get()))
        return QJsonObject{{"kind", "blur"}, {"radius", blur->blurRadius}, {"color", colorJson(blur->overlayColor)}};
    if (const auto* duotone = dynamic_cast<const DuotoneFilter*>(filter.get())) {
        QJsonObject o{{"kind", "duotone"}, {"color1", colorJson(duotone->color1)}, {"color2", colorJson(duotone->color2)}};
        // Tested inside the duotone branch: these filters keep the kind "duotone" and both
        // colours, and only gain a mark for what they add.
        if (dynamic_cast<const ZurichFilter*>(filter.get()))
            o.insert(QStringLiteral("dotScreen"), true);
        if (dynamic_cast<const SketchnoteFilter*>(filter.get()))
            o.insert(QStringLiteral("vignette"), true);
        return o;
    }
    return QJsonObject{{"kind", "other"}};
}

QJsonValue layoutDescriptorsJson(const std::optional<LayoutDescriptorList>& list)
{
    // No list at all gives null, an empty list gives an empty array.
    if (!list)
        return QJsonValue::Null;
    QJsonArray result;
    for (const auto& d : *list) {
        QJsonObject o{{"type1", hexValue(d->type1)}, {"attribute1", d->attribute1}, {"relation", d->relation},
                      {"type2", hexValue(d->type2)}, {"attribute2", d->attribute2}};
        // A computed constant has no fixed number to print. Readers of the dump must therefore
        // accept either a number or the word "computed" in this member.
        if (d->isComputed())
            o.insert(QStringLiteral("constant"), QStringLiteral("computed"));
        else
            o.insert(QStringLiteral("constant"), d->constant);
        result.append(o);
    }
    return result;
}

Theme::Ptr themeFromPackage(const QString& path, QString* error)
{
    const auto document = StylesheetDocument::create(QFileInfo(path).absoluteFilePath());
    StylesheetDocumentError failure;
    // The document has to be loaded before its stylesheet and colour scheme are asked for below.
    if (!document->reload(&failure)) {
        *error = QStringLiteral("cannot load the theme package %1: %2").arg(path, failure.localizedDescription);
        return nullptr;
    }
    // CustomTheme is built from both parts, so a package with only one of them is refused here
    // with a message that names what it needs.
    if (!document->stylesheet() || !document->colorScheme()) {
        *error = QStringLiteral("the theme package %1 needs both a \"stylesheet\" and a \"colorScheme\" object").arg(path);
        return nullptr;
    }
    const auto theme = std::make_shared<CustomTheme>(document->themeName(), document->stylesheet(), document->colorScheme());
    // A package is dumped with its first variant; when the theme has none, a null variant is
    // passed instead.
    const auto variants = theme->variants();
    return theme->themeWithVariant(variants.empty() ? nullptr : variants.front());
}

Theme::Ptr builtInTheme(const QString& argument, QString* error)
{
    const ThemeManager& registry = ThemeManager::sharedManager();
    // Split at the last colon: "A:B" gives theme A with scheme B, and "A:B:C" gives theme "A:B"
    // with scheme C. Without a colon no scheme is passed on, and the registry gets the theme's
    // name alone.
    const qsizetype colon = argument.lastIndexOf(QLatin1Char(':'));
    const QString themeName = colon < 0 ? argument : argument.left(colon);
    const std::optional<QString> schemeName = colon < 0 ? std::nullopt : std::optional<QString>(argument.mid(colon + 1));
    // Both names are looked up before the theme is made, so that the error can list the names that
    // would have worked.
    if (!registry.themeWithIdentifier(themeName)) {
        QStringList names;
        for (const auto& theme : registry.themes())
            names << theme->identifier();
        *error = QStringLiteral("unknown theme \"%1\"; the themes are: %2").arg(themeName, names.join(QStringLiteral(", ")));
        return nullptr;
    }
    // The scheme is looked up within this theme, so another theme's scheme is refused.
    if (schemeName && !registry.variantClassWithIdentifier(*schemeName, themeName)) {
        QStringList names;
        for (const auto& variant : registry.allVariantsForThemeWithIdentifier(themeName).value_or(std::vector<ThemeVariant::Ptr>{}))
            names << variant->identifier();
        *error = QStringLiteral("theme \"%1\" has no scheme \"%2\"; its schemes are: %3").arg(themeName, *schemeName, names.join(QStringLiteral(", ")));
        return nullptr;
    }
    return registry.themeWithDescriptor(ThemeDescriptor(themeName, schemeName));
}

} // namespace

QJsonValue colorJson(const std::optional<QColor>& color)
{
    if (!color || !color->isValid())
        return QJsonValue::Null;
    // An extended-range colour (a component outside 0 to 1) as [r, g, b, a].
    float r, g, b, a;
    // The extended form keeps components that lie outside 0 to 1, where plain RGB could not hold
    // them. The loop tests alpha too, and one component out of range is enough to choose the
    // array: a red of 1.2 gives [1.2, g, b, a].
    color->toExtendedRgb().getRgbF(&r, &g, &b, &a);
    for (float v : {r, g, b, a})
        if (v < 0 || v > 1)
            return QJsonArray{double(r), double(g), double(b), double(a)};
    const QColor c = color->toRgb();
    // Written as #RRGGBB, with the alpha appended only when the colour is not opaque: red at alpha
    // 128 gives "#FF000080". Alpha comes last here, unlike in Qt's own #AARRGGBB names.
    QString hex = QStringLiteral("#") + hexByte(c.red()) + hexByte(c.green()) + hexByte(c.blue());
    if (c.alpha() != 255)
        hex += hexByte(c.alpha());
    return hex;
}

QJsonObject textStyleJson(const TextStyle& style)
{
    QJsonObject o;
    // A plain number cannot be empty like an optional, so TextStyle's own test decides whether it
    // was set. The second lambda does the same for integers, which keeps them from passing through
    // double.
    const auto number = [&o](const char* name, double value) {
        if (!TextStyle::isUnset(value))
            o.insert(QLatin1String(name), value);
    };
    const auto integer = [&o](const char* name, qint64 value) {
        if (!TextStyle::isUnset(value))
            o.insert(QLatin1String(name), value);
    };
    if (style.family)
        o.insert(QStringLiteral("family"), *style.family);
    number("size", style.size);
    // A factor of 1 changes nothing and is left out; the traits below are likewise left out when
    // zero, and the alignment when it is the natural one.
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
    // Named styles are reached only through AbstractStylesheet; any other kind of stylesheet gives
    // an empty "textStyles" object. Names that hold no style are skipped.
    if (const auto* sheet = dynamic_cast<const AbstractStylesheet*>(&stylesheet))
        for (const auto& [name, style] : sheet->namedTextStyles())
            if (style)
                textStyles.insert(name, textStyleJson(*style));

    QJsonArray syntaxColors;
    // The order is kept, as a colour is known only by its position. No list and an empty list both
    // give an empty array.
    for (const QColor& color : stylesheet.syntaxHighlightColors().value_or(std::vector<QColor>{}))
        syntaxColors.append(colorJson(color));
    const auto& table = stylesheet.tableStyleDescriptor();
    // Unlike in a text style, every member is written here, with null where the stylesheet has no
    // value, so the dumps of two stylesheets have the same members.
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
    const FontManager& fonts = FontManager::sharedInstance();
    // Without a font, or with one that has no face, there is nothing to split by: the run is
    // written whole.
    const FontFace* face = a.font ? fonts.faceForDescriptor(*a.font) : nullptr;
    if (!face) {
        runs.append(runJson(a, range, nullptr));
        return;
    }
    qsizetype start = range.location;
    // Null until the first character has been looked at, so that the first character never causes
    // a split.
    const FontFace* drawing = nullptr;
    for (qsizetype i = range.location; i < range.end();) {
        // The two halves of a surrogate pair are looked up as one character and stepped over
        // together, so a run never ends between them. A lone half counts as a character of its
        // own.
        const bool pair = i + 1 < range.end() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate();
        const char32_t character = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const FontFace* next = &fonts.index().faceDrawing(*face, character);
        // Faces are compared by address. If face A draws "ab" and "e" but B stands in for the "cd"
        // of "abcde", index 2 closes [0, 2] for A, index 4 closes [2, 4] for B, and [4, 5] for A
        // is left to the append after the loop.
        if (drawing && next != drawing) {
            runs.append(runJson(a, {start, i - start}, drawing));
            start = i;
        }
        drawing = next;
        i += pair ? 2 : 1;
    }
    // The last stretch is still open when the loop ends. An empty range never enters the loop, so
    // it gives one empty run with the font's own face.
    runs.append(runJson(a, {start, range.end() - start}, drawing ? drawing : face));
}

QJsonObject attributedStringJson(const AttributedString& string)
{
    QJsonArray runs;
    // Ranges count UTF-16 units of "string", so a character outside the basic plane takes up two.
    string.enumerateRuns([&](const TextAttributes& attributes, TextRange range, bool&) { appendRuns(runs, string.string(), attributes, range); });
    return QJsonObject{{"string", string.string()}, {"runs", runs}};
}

Theme::Ptr themeForDump(const std::optional<QString>& name, const SlideDeck& deck, QString* error)
{
    // Without a name the deck's own options choose the theme.
    if (!name)
        return ThemeManager::sharedManager().themeWithDescriptor(deck.slideDeckOptions().defaultThemeDescriptor());
    // Folders are tried first, relative to the current one, so a folder that bears a built-in
    // theme's name is loaded as a package.
    if (QFileInfo(*name).isDir())
        return themeFromPackage(*name, error);
    return builtInTheme(*name, error);
}

void addStyles(QJsonObject& slideJson, const Slide& slide, const Theme::StylesheetPtr& stylesheet, std::optional<std::uint64_t> buildStep,
               const QUrl& presentationFolder)
{
    // Without a stylesheet the slide's JSON stays exactly as it was.
    if (!stylesheet)
        return;
    slideJson.insert(QStringLiteral("stylesheet"), stylesheetJson(*stylesheet));

    const SlideBuildList& builds = slide.buildList();
    SlideElementRenderingContextImpl::HiddenElements hidden;
    // Only a step below the number of builds hides anything: with 3 builds, steps 0 to 2 are
    // looked up, while step 3 and above, or no step, show the whole slide.
    if (buildStep && *buildStep < builds.numberOfBuilds())
        hidden = builds.hiddenElementsInBuildStep(*buildStep);
    const auto context = SlideElementRenderingContextImpl::contextWithStylesheet(stylesheet, std::nullopt, std::move(hidden), presentationFolder);

    // This is a copy, so changes to it reach the slide only through the insert at the end. The
    // caller must have filled "children" before, since they are extended here and not created.
    QJsonArray children = slideJson.value(QStringLiteral("children")).toArray();
    const SlideElements& elements = slide.children();
    // Children are paired with elements by position, so the JSON must list them in the order of
    // slide.children(). The shorter of the two ends the loop.
    for (qsizetype i = 0; i < children.size() && std::size_t(i) < elements.size(); ++i) {
        // An element that yields no text keeps its JSON unchanged.
        const std::optional<AttributedString> string = elements[std::size_t(i)]->attributedStringWithContext(*context, nullptr, 0);
        if (!string)
            continue;
        // Again a copy: the changed object has to be put back into the array.
        QJsonObject child = children[i].toObject();
        child.insert(QStringLiteral("attributed"), attributedStringJson(*string));
        children[i] = child;
    }
    slideJson.insert(QStringLiteral("children"), children);
}

} // namespace sm::dump
