/*
 * Makes slide stylesheets from a parsed stylesheet object and a colour scheme. The variant list,
 * the variant name and each new stylesheet all go through customVariant(), which evaluates the
 * scheme anew, so two calls give separate objects. New instances share both parsed objects by
 * pointer. Equality and hash add the stylesheet object to what the base class takes into account.
 */
#include "themes/CustomTheme.h"

#include "themes/CustomStylesheet.h"

#include <typeinfo>

namespace sm {

CustomTheme::CustomTheme(QString name, orvex::StylesheetObjectPtr stylesheet, orvex::StylesheetObjectPtr colorScheme)
    : m_name(std::move(name))
    , m_stylesheet(std::move(stylesheet))
    , m_colorSchemeObject(std::move(colorScheme))
{
}

std::shared_ptr<CustomVariant> CustomTheme::customVariant() const
{
    // Without a scheme object the result is a default scheme with empty colours, so callers get a
    // non-null pointer either way.
    if (!m_colorSchemeObject)
        return std::make_shared<CustomVariant>();
    return CustomVariant::variantWithConfiguration(*m_colorSchemeObject);
}

std::vector<ThemeVariant::Ptr> CustomTheme::variants() const
{
    return {customVariant()};
}

QString CustomTheme::variantName() const
{
    const std::optional<QString> name = customVariant()->name;
    return name && !name->isEmpty() ? *name : m_name;
}

Theme::Ptr CustomTheme::newInstance() const
{
    return std::make_shared<CustomTheme>(m_name, m_stylesheet, m_colorSchemeObject);
}

std::shared_ptr<AbstractStylesheet> CustomTheme::createStylesheetForSlide(const SlidePtr& slide, AspectRatio aspectRatio,
                                                                          const VariantPtr& /*variant*/)
{
    return AbstractStylesheet::make<CustomStylesheet>(customVariant(), slide, aspectRatio, m_stylesheet);
}

bool CustomTheme::isEqual(const Theme& other) const
{
    if (this == &other)
        return true;
    // The typeid test must come before the cast below, which is valid only for the same class.
    if (typeid(*this) != typeid(other) || !isEqualToTheme(other))
        return false;
    const auto& o = static_cast<const CustomTheme&>(other);
    // Equal pointers settle it, two nulls included; otherwise both must be set before their
    // contents are compared.
    return m_stylesheet == o.m_stylesheet || (m_stylesheet && o.m_stylesheet && *m_stylesheet == *o.m_stylesheet);
}

Hash CustomTheme::hash() const
{
    // A missing stylesheet adds 0, in step with isEqual, where two nulls are equal.
    return combineHash(Theme::hash(), m_stylesheet ? m_stylesheet->hash() : 0);
}

QString CustomTheme::description() const
{
    const QString stylesheetText = QStringLiteral("self.stylesheet=%1").arg(m_stylesheet ? m_stylesheet->description() : QStringLiteral("(null)"));
    QString base = Theme::description();
    // Puts the text inside the closing bracket: "<X: a>" becomes "<X: a, self.stylesheet=…>".
    if (base.endsWith(QLatin1Char('>'))) {
        base.insert(base.size() - 1, QStringLiteral(", ") + stylesheetText);
        return base;
    }
    return QStringLiteral("<CustomTheme: %1>").arg(stylesheetText);
}

} // namespace sm
