// Stylesheet equality and hash. The ordered-list number style takes no part
// in either. Every member is compared by value, the table descriptor too:
// themes make a new one per stylesheet, and stylesheets of equal slides
// from two preparations must still be equal.
#include "themes/AbstractStylesheet.h"

#include <typeinfo>

namespace sm {

namespace {
// Two null pointers count as equal, and a null never equals a set one. The pointer test comes
// first, so a shared object is not compared member by member, and neither side is dereferenced
// unless both are set.
template <class T>
bool samePointee(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b)
{
    return a == b || (a && b && *a == *b);
}

// An absent list equals only another absent list. It differs from a list that is present but
// empty.
bool sameDescriptors(const std::optional<LayoutDescriptorList>& a, const std::optional<LayoutDescriptorList>& b)
{
    if (!a || !b)
        return !a && !b;
    // Given both ends, std::equal returns false for lists of different lengths instead of reading
    // past the shorter one. Order counts: the same descriptors in another order are unequal.
    return std::equal(a->begin(), a->end(), b->begin(), b->end(),
                      [](const SlideLayoutDescriptor::Ptr& x, const SlideLayoutDescriptor::Ptr& y) { return samePointee(x, y); });
}
} // namespace

bool AbstractStylesheet::isEqual(const AbstractStylesheet& other) const
{
    // The dynamic types must match exactly, so a subclass never equals its base class even when
    // every value agrees.
    return this == &other || (typeid(*this) == typeid(other) && isEqualToStylesheet(other));
}

// Compares values only. The type check is in isEqual, which is the one to call when the other
// stylesheet may be of another class.
bool AbstractStylesheet::isEqualToStylesheet(const AbstractStylesheet& other) const
{
    if (m_backgroundColor != other.m_backgroundColor)
        return false;
    for (int i = 0; i < StyleCount; ++i)
        if (i != StyleOrderedListNumberStyle && !samePointee(m_styles[i], other.m_styles[i]))
            return false;
    return m_quoteAuthorPrefix == other.m_quoteAuthorPrefix && m_unorderedListBullet == other.m_unorderedListBullet
           && m_leadingIndentForUnorderedList == other.m_leadingIndentForUnorderedList
           && m_leadingIndentForOrderedList == other.m_leadingIndentForOrderedList
           && m_extendedleadingIndentForOrderedList == other.m_extendedleadingIndentForOrderedList
           && m_contentInsets == other.m_contentInsets && m_footerInsets == other.m_footerInsets
           && m_inlineImageAlignment == other.m_inlineImageAlignment && samePointee(m_slide, other.m_slide)
           && samePointee(m_variant, other.m_variant) && m_aspectRatio == other.m_aspectRatio
           && m_consolidatedSlideNumberSuffix == other.m_consolidatedSlideNumberSuffix
           && sameDescriptors(m_layoutDescriptors, other.m_layoutDescriptors)
           && samePointee(m_tableStyleDescriptor, other.m_tableStyleDescriptor);
}

// Whatever isEqualToStylesheet ignores must stay out of this hash too, or equal stylesheets could
// get different hashes. The reverse is harmless: the class is not mixed in here, so two classes
// with the same values can collide, and isEqual then tells them apart.
Hash AbstractStylesheet::hash() const
{
    Hash h = hashValue(m_backgroundColor);
    // header1 to subscript; the two table styles come last.
    for (int i = StyleHeader1; i <= StyleSubscript; ++i)
        if (i != StyleOrderedListNumberStyle)
            h = combineHash(h, hashValue(m_styles[i]));
    for (const Hash member :
         {hashValue(m_quoteAuthorPrefix), hashValue(m_unorderedListBullet), hashValue(m_leadingIndentForUnorderedList),
          hashValue(m_leadingIndentForOrderedList), hashValue(m_extendedleadingIndentForOrderedList), hashValue(m_contentInsets.top),
          hashValue(m_contentInsets.left), hashValue(m_contentInsets.bottom), hashValue(m_contentInsets.right),
          hashValue(m_footerInsets.top), hashValue(m_footerInsets.left), hashValue(m_footerInsets.bottom),
          hashValue(m_footerInsets.right), hashValue(m_inlineImageAlignment), hashValue(m_slide), hashValue(m_variant),
          hashValue(m_aspectRatio), hashValue(m_consolidatedSlideNumberSuffix), hashValue(m_layoutDescriptors),
          hashValue(m_styles[StyleTableHeader]), hashValue(m_styles[StyleTableCell]), hashValue(m_tableStyleDescriptor)})
        h = combineHash(h, member);
    return h;
}

} // namespace sm
