/*
 * Gives text, table, emoji, header, math and media group elements the few answers that depend on
 * their content, type or children. The statistics methods start from the base map and add one
 * entry, so a key the base also sets would be overwritten. Nothing is stored here; each answer is
 * worked out again on every call.
 */
#include "model/SlideElementKinds.h"

#include "markdown/EmojiAliases.h"
#include "model/SlideElementRenderingContext.h"

namespace sm {

QVariantMap SlideElementText::statistics() const
{
    QVariantMap stats = SlideElement::statistics();
    stats.insert(QStringLiteral("length"), content() ? content()->size() : 0);
    return stats;
}

QVariantMap SlideElementTable::statistics() const
{
    QVariantMap stats = SlideElement::statistics();
    stats.insert(QStringLiteral("type"), QStringLiteral("table"));
    return stats;
}

QString SlideElementEmoji::emojiText() const
{
    const QString name = content().value_or(QString());
    const auto& table = emojiAliases();
    const auto it = table.constFind(name);
    // With no content the name is empty and the result is "::".
    return it != table.constEnd() ? *it : QStringLiteral(":%1:").arg(name);
}

int SlideElementHeader::level() const
{
    switch (type()) {
    case SlideElementTypeHeader1: return 1;
    case SlideElementTypeHeader2: return 2;
    case SlideElementTypeHeader3: return 3;
    case SlideElementTypeHeader4: return 4;
    case SlideElementTypeHeader5: return 5;
    // Header 6 lands here, as would a type outside the header kinds.
    default: return 6;
    }
}

QVariantMap SlideElementHeader::statistics() const
{
    QVariantMap stats = SlideElement::statistics();
    stats.insert(QStringLiteral("level"), level());
    return stats;
}

std::vector<AssetInfo> SlideElementMath::assetInfosWithContext(const SlideElementRenderingContext* context) const
{
    std::optional<QColor> color;
    if (context) {
        // The derived context wins because it carries this element's own style. Without any
        // context the colour stays unset.
        const auto derived = context->contextForSlideElement(*this);
        color = derived ? derived->foregroundColor() : context->foregroundColor();
    }
    return {AssetInfo::assetInfoWithFormula(content().value_or(QString()), color)};
}

SlideElementLayout SlideElementMediaGroup::layout() const
{
    // This check must come first, since front() on an empty list is undefined.
    if (!children() || children()->empty())
        return SlideElementLayoutForeground;
    const SlideElementLayout first = children()->front()->layout();
    // A left image followed by a right one gives background; a left image alone stays left.
    if ((first == SlideElementLayoutLeft || first == SlideElementLayoutRight) && children()->size() >= 2)
        return SlideElementLayoutBackground;
    return first;
}

} // namespace sm
