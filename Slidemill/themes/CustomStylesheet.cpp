/*
 * Fills a slide's stylesheet from the definitions of a custom theme and adds the layout rules and
 * footer styles itself. setup() drives the work: it stores default insets, evaluates each key of
 * evaluatedKeys() in one environment, and hands each result to setValueForKey, which picks the
 * setter by the key. The layout rules and the footer styles come last, because they read back the
 * insets and the paragraph style which that evaluation has stored. imageFilter() and
 * centerForegroundViews() are worked out when asked, from the stored background colour and from
 * the definitions or the slide.
 */
#include "themes/CustomStylesheet.h"

#include "themes/BlurFilter.h"
#include "themes/CustomStylesheetEnvironment.h"
#include "themes/CustomThemeValues.h"
#include "themes/LayoutRules.h"

#include <functional>

namespace sm {

using namespace CustomThemeValues;

const QStringList& CustomStylesheet::evaluatedKeys()
{
    // A name listed here also needs a branch in setValueForKey, or every stylesheet reports that
    // it has no value of that name. The reverse is silent: a name known only to setValueForKey is
    // never evaluated.
    static const QStringList keys = {
        QStringLiteral("backgroundColor"), QStringLiteral("paragraph"), QStringLiteral("header1"), QStringLiteral("header2"),
        QStringLiteral("header3"), QStringLiteral("header4"), QStringLiteral("header5"), QStringLiteral("header6"),
        QStringLiteral("blockQuote"), QStringLiteral("quoteAuthor"), QStringLiteral("emphasis"), QStringLiteral("strong"),
        QStringLiteral("code"), QStringLiteral("inlineCodeBlock"), QStringLiteral("list"),
        QStringLiteral("leadingIndentForOrderedList"), QStringLiteral("leadingIndentForUnorderedList"),
        QStringLiteral("listItem"), QStringLiteral("leftPadding"), QStringLiteral("rightPadding"),
        QStringLiteral("topPadding"), QStringLiteral("scaleToFitBottomPadding"), QStringLiteral("unorderedListBullet"),
        QStringLiteral("quoteAuthorPrefix")};
    return keys;
}

CustomStylesheet::CustomStylesheet(std::shared_ptr<const CustomVariant> colorScheme, SlidePtr slide, AspectRatio aspectRatio,
                                   orvex::StylesheetObjectPtr stylesheet)
    : AbstractStylesheet(std::move(colorScheme), std::move(slide), aspectRatio), m_stylesheet(std::move(stylesheet))
{
}

orvex::Environment CustomStylesheet::environment() const
{
    // The builder takes a reference, so a null stylesheet is replaced by an object without
    // definitions. The slide, the scheme and the built-in names are then still defined.
    static const orvex::StylesheetObject noDefinitions({}, QString());
    return customStylesheetEnvironment(slide(), colorScheme(), m_stylesheet ? *m_stylesheet : noDefinitions);
}

void CustomStylesheet::evaluateStylesheet()
{
    const orvex::Environment environment = this->environment();
    for (const QString& key : evaluatedKeys()) {
        // A null stylesheet gives every key an empty value, so it goes the same way as a theme
        // that lacks the definitions.
        const orvex::Value value = m_stylesheet ? m_stylesheet->evaluate(key, environment) : orvex::Value();
        QString reason;
        if (!setValueForKey(key, value, &reason))
            reportUnsettableValue(reason);
    }
}

namespace {

using StyleSetter = void (AbstractStylesheet::*)(TextStylePtr);

// Gives nothing for a name that takes no number, which lets setValueForKey go on to its "no value
// named" answer.
std::optional<CustomStylesheet::NumberKey> numberKeyNamed(const QString& key)
{
    using Key = CustomStylesheet::NumberKey;
    static const QHash<QString, Key> keys = {
        {QStringLiteral("leadingIndentForOrderedList"), Key::OrderedListIndent},
        {QStringLiteral("leadingIndentForUnorderedList"), Key::UnorderedListIndent},
        {QStringLiteral("leftPadding"), Key::LeftPadding},
        {QStringLiteral("rightPadding"), Key::RightPadding},
        {QStringLiteral("topPadding"), Key::TopPadding},
        {QStringLiteral("scaleToFitBottomPadding"), Key::BottomPadding},
    };
    const auto it = keys.constFind(key);
    return it == keys.constEnd() ? std::nullopt : std::optional(*it);
}

// Member pointers let one branch of setValueForKey serve all the text styles. The null result for
// any other name is what sends that key on to the later branches.
StyleSetter styleSetterForKey(const QString& key)
{
    static const QHash<QString, StyleSetter> setters = {
        {QStringLiteral("paragraph"), &AbstractStylesheet::setParagraph},
        {QStringLiteral("header1"), &AbstractStylesheet::setHeader1},
        {QStringLiteral("header2"), &AbstractStylesheet::setHeader2},
        {QStringLiteral("header3"), &AbstractStylesheet::setHeader3},
        {QStringLiteral("header4"), &AbstractStylesheet::setHeader4},
        {QStringLiteral("header5"), &AbstractStylesheet::setHeader5},
        {QStringLiteral("header6"), &AbstractStylesheet::setHeader6},
        {QStringLiteral("blockQuote"), &AbstractStylesheet::setBlockQuote},
        {QStringLiteral("quoteAuthor"), &AbstractStylesheet::setQuoteAuthor},
        {QStringLiteral("emphasis"), &AbstractStylesheet::setEmphasis},
        {QStringLiteral("strong"), &AbstractStylesheet::setStrong},
        {QStringLiteral("code"), &AbstractStylesheet::setCode},
        {QStringLiteral("inlineCodeBlock"), &AbstractStylesheet::setInlineCodeBlock},
        {QStringLiteral("list"), &AbstractStylesheet::setList},
        {QStringLiteral("listItem"), &AbstractStylesheet::setListItem},
    };
    return setters.value(key, nullptr);
}

} // namespace

// The key alone chooses the branch; the value is only then tested for the kind that branch takes.
// `reason` is written just before each return of false and left alone on success, so the caller
// must pass a valid pointer.
bool CustomStylesheet::setValueForKey(const QString& key, const orvex::Value& value, QString* reason)
{
    const bool absent = isAbsent(value);
    const auto wrongKind = [&](const QString& kind) {
        *reason = wrongKindReason(key, kind, value);
        return false;
    };

    if (const StyleSetter setter = styleSetterForKey(key)) {
        const TextStylePtr style = textStyle(value);
        // An absent value passes this test and reaches the setter as a null style, which clears
        // the stored one. A value that is present but no style stops here, before anything is
        // changed.
        if (!style && !absent)
            return wrongKind(QStringLiteral("a text style"));
        (this->*setter)(style);
        return true;
    }
    if (key == QLatin1String("backgroundColor")) {
        const std::optional<QColor> c = color(value);
        if (!c && !absent)
            return wrongKind(QStringLiteral("a colour"));
        setBackgroundColor(c);
        return true;
    }
    if (key == QLatin1String("unorderedListBullet") || key == QLatin1String("quoteAuthorPrefix")) {
        const std::optional<QString> t = text(value);
        if (!t && !absent)
            return wrongKind(QStringLiteral("a text"));
        if (key == QLatin1String("unorderedListBullet"))
            setUnorderedListBullet(t);
        else
            setQuoteAuthorPrefix(t);
        return true;
    }
    if (const std::optional<NumberKey> numberKey = numberKeyNamed(key)) {
        // A number, or a text by the number at its start; nothing cannot be
        // stored in a plain number.
        std::optional<double> number = finiteNumber(value);
        // A text from which no number can be read counts as 0 and is stored, so such a padding
        // becomes 0 and does not keep its default. The second finiteNumber puts a text's number to
        // the same test as a plain one.
        if (!number && value.text())
            number = finiteNumber(orvex::Value(orvex::readAsNumber(value).value_or(0.0)));
        if (!number)
            return wrongKind(QStringLiteral("a number"));
        setNumber(*numberKey, *number);
        return true;
    }
    *reason = QStringLiteral("a stylesheet has no value named \"%1\"").arg(key);
    return false;
}

void CustomStylesheet::setNumber(NumberKey key, double number)
{
    // Works on copies of both insets, changes one side and stores both again, so the other sides
    // keep what earlier keys or the defaults gave them. With the defaults, a "leftPadding" of 120
    // makes the content {50, 120, 50, 80} and the footer {0, 120, 40, 80}. The two indents are no
    // insets and return early.
    EdgeInsets content = contentInsets();
    EdgeInsets footer = footerInsets();
    switch (key) {
    case NumberKey::OrderedListIndent:
        setLeadingIndentForOrderedList(number);
        return;
    case NumberKey::UnorderedListIndent:
        setLeadingIndentForUnorderedList(number);
        return;
    case NumberKey::LeftPadding:
        content.left = footer.left = number;
        break;
    case NumberKey::RightPadding:
        content.right = footer.right = number;
        break;
    case NumberKey::TopPadding:
        content.top = number;
        break;
    case NumberKey::BottomPadding:
        content.bottom = number;
        break;
    }
    setContentInsets(content);
    setFooterInsets(footer);
}

void CustomStylesheet::setup()
{
    // The defaults must be in place before the evaluation: setNumber replaces single sides, and a
    // side the theme does not name keeps the value set here. Set later, they would overwrite the
    // theme's paddings.
    setContentInsets(DefaultContentInsets);
    setFooterInsets(DefaultFooterInsets);
    evaluateStylesheet();
    setLayoutDescriptors(stackingRules());
    setFooterAndFootnoteStyles();
}

LayoutDescriptorList CustomStylesheet::stackingRules() const
{
    using namespace LayoutRules;
    LayoutDescriptorList rules;
    const Slide* slide = this->slide().get();
    // The scalable element matters only when the foreground is all headers. A null slide falls
    // through to the body rules.
    if (slide && slide->foregroundHasOnlyHeaders() && slide->hasScalableElement()) {
        // A header marked to fit: each header's cap height on the previous one's descender line.
        rules.push_back(rule(headers, descender, place, headers, capHeight, 0));
    } else if (slide && slide->foregroundHasOnlyHeaders()) {
        rules.push_back(rule(headers, lastBaseline, place, headers, capHeight, -60));
    } else {
        appendBodyRules(rules, {-30, -100, -60, -170, -90});
    }
    // The inset is negated to lead down from the container's top: the default of 50 gives an
    // offset of -50 to the first element's cap height.
    rules.push_back(rule(container, top, place, headersAndBlocks, capHeight, -contentInsets().top));
    // The two bottoms are separate: "scaleToFitBottomPadding" changes the content's, while the
    // footer's stays at its default of 40.
    appendFootnoteAndFooterRules(rules, 24, contentInsets().bottom, footerInsets().bottom);
    return rules;
}

void CustomStylesheet::setFooterAndFootnoteStyles()
{
    // In the paragraph's face and colour: the footer at the left, the slide
    // number at the right of the same line, the footnotes smaller.
    const TextStylePtr base = paragraph() ? paragraph() : std::make_shared<const TextStyle>();
    // Makes a new style each time and leaves `from` untouched, so the paragraph style itself never
    // takes on footer values.
    const auto derived = [&](const TextStylePtr& from, const TextStyleAttributes& attributes) {
        return std::make_shared<const TextStyle>(from->textStyleWithUpdatedAttributes(attributes));
    };
    // The paragraph's own size, alignment and spacings are replaced here; its other attributes
    // carry over.
    const TextStylePtr footerStyle = derived(base, {{TextStyleKey::size, 15}, {TextStyleKey::alignment, 0}, {TextStyleKey::paragraphSpacing, 0}, {TextStyleKey::paragraphSpacingBefore, 0}});
    setFooter(footerStyle);
    // Built on the footer style, not on the paragraph, so it shares size 15 and the zero spacings
    // and differs only in alignment.
    setSlideNumber(derived(footerStyle, {{TextStyleKey::alignment, 1}}));
    setFootnote(derived(base, {{TextStyleKey::size, 24}, {TextStyleKey::paragraphSpacing, 0}, {TextStyleKey::paragraphSpacingBefore, 0}}));
}

std::shared_ptr<const ImageFilter> CustomStylesheet::imageFilter() const
{
    auto filter = std::make_shared<BlurFilter>();
    filter->blurRadius = 10.0;
    if (backgroundColor()) {
        // A copy, so halving the opacity does not reach the stored background colour. Without a
        // background colour the filter keeps its own initial overlay.
        QColor overlay = *backgroundColor();
        overlay.setAlphaF(0.5f);
        filter->overlayColor = overlay;
    }
    return filter;
}

bool CustomStylesheet::centerForegroundViews() const
{
    // An existing definition decides alone, even when it reads as false; the slide is asked only
    // when there is none. "centerVertical" is not among evaluatedKeys(), so it is evaluated in a
    // fresh environment on every call.
    if (m_stylesheet && m_stylesheet->functionWithName(QStringLiteral("centerVertical")))
        return truthValue(m_stylesheet->evaluate(QStringLiteral("centerVertical"), environment()));
    return slide() && slide()->foregroundHasOnlyQuote();
}

} // namespace sm
