#include "themes/CustomStylesheet.h"

#include "themes/BlurFilter.h"
#include "themes/CustomStylesheetEnvironment.h"
#include "themes/CustomThemeValues.h"

#include <functional>

namespace sm {

using namespace CustomThemeValues;

const QStringList& CustomStylesheet::evaluatedKeys()
{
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
    static const orvex::StylesheetObject noDefinitions({}, QString());
    return customStylesheetEnvironment(slide(), colorScheme(), m_stylesheet ? *m_stylesheet : noDefinitions);
}

void CustomStylesheet::evaluateStylesheet()
{
    const orvex::Environment environment = this->environment();
    for (const QString& key : evaluatedKeys()) {
        const orvex::Value value = m_stylesheet ? m_stylesheet->evaluate(key, environment) : orvex::Value();
        QString reason;
        if (!setValueForKey(key, value, &reason))
            reportUnsettableValue(reason);
    }
}

namespace {

using StyleSetter = void (AbstractStylesheet::*)(TextStylePtr);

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

bool CustomStylesheet::setValueForKey(const QString& key, const orvex::Value& value, QString* reason)
{
    const bool absent = isAbsent(value);
    const auto wrongKind = [&](const QString& kind) {
        *reason = wrongKindReason(key, kind, value);
        return false;
    };

    if (const StyleSetter setter = styleSetterForKey(key)) {
        const TextStylePtr style = textStyle(value);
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
    if (key == QLatin1String("leadingIndentForOrderedList") || key == QLatin1String("leadingIndentForUnorderedList")) {
        // A number, or a text by the number at its start; nothing cannot be
        // stored in a plain number.
        std::optional<double> indent = finiteNumber(value);
        if (!indent && value.text())
            indent = finiteNumber(orvex::Value(orvex::readAsNumber(value).value_or(0.0)));
        if (!indent)
            return wrongKind(QStringLiteral("a number"));
        if (key == QLatin1String("leadingIndentForOrderedList"))
            setLeadingIndentForOrderedList(*indent);
        else
            setLeadingIndentForUnorderedList(*indent);
        return true;
    }
    *reason = QStringLiteral("a stylesheet has no value named \"%1\"").arg(key);
    return false;
}

std::shared_ptr<const ImageFilter> CustomStylesheet::imageFilter() const
{
    auto filter = std::make_shared<BlurFilter>();
    filter->blurRadius = 10.0;
    if (backgroundColor()) {
        QColor overlay = *backgroundColor();
        overlay.setAlphaF(0.5f);
        filter->overlayColor = overlay;
    }
    return filter;
}

bool CustomStylesheet::centerForegroundViews() const
{
    if (m_stylesheet && m_stylesheet->functionWithName(QStringLiteral("centerVertical")))
        return truthValue(m_stylesheet->evaluate(QStringLiteral("centerVertical"), environment()));
    return slide() && slide()->foregroundHasOnlyQuote();
}

} // namespace sm
