/*
 * Compares and hashes thumbnail keys by the contents of slide and stylesheet, so that separate
 * objects holding the same things can match. Shared pointers are compared first as a shortcut, and
 * contents are examined when they differ. Null slides and stylesheets are allowed and match just
 * their own kind.
 */
#include "rendering/assets/SlideThumbnailCacheKey.h"

#include "themes/AbstractStylesheet.h"

#include <algorithm>

namespace sm {

namespace {
// Order and length both count, as std::equal with two full ranges fails on unequal lengths. Two
// null children match; a null and a real one do not.
bool sameChildren(const SlideElements& a, const SlideElements& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SlideElementPtr& x, const SlideElementPtr& y) { return x == y || (x && y && *x == *y); });
}

// Stylesheets outside the theme engine's family compare by identity.
bool sameStylesheets(const StylesheetPtr& a, const StylesheetPtr& b)
{
    // Also settles the case of two nulls. If just one is null, its cast below gives null and the
    // result is false.
    if (a == b)
        return true;
    const auto* first = dynamic_cast<const AbstractStylesheet*>(a.get());
    const auto* second = dynamic_cast<const AbstractStylesheet*>(b.get());
    return first && second && *first == *second;
}

Hash stylesheetHash(const StylesheetPtr& stylesheet)
{
    // Stylesheets of other kinds share the value 1. They may collide, but sameStylesheets() still
    // tells them apart by identity.
    if (const auto* abstract = dynamic_cast<const AbstractStylesheet*>(stylesheet.get()))
        return abstract->hash();
    return stylesheet ? 1 : 0;
}
} // namespace

SlideThumbnailCacheKey::SlideThumbnailCacheKey(SlidePtr slide, StylesheetPtr stylesheet, AspectRatio aspectRatio, QSizeF size)
    : m_slide(std::move(slide))
    , m_stylesheet(std::move(stylesheet))
    , m_aspectRatio(aspectRatio)
    , m_size(size)
{
}

bool SlideThumbnailCacheKey::operator==(const SlideThumbnailCacheKey& other) const
{
    // A mismatch here ends the test before any children are walked.
    if (m_aspectRatio != other.m_aspectRatio || m_size != other.m_size || !sameStylesheets(m_stylesheet, other.m_stylesheet))
        return false;
    if (m_slide == other.m_slide)
        return true;
    return m_slide && other.m_slide && sameChildren(m_slide->children(), other.m_slide->children())
           && m_slide->options() == other.m_slide->options();
}

Hash SlideThumbnailCacheKey::hash() const
{
    Hash h = 0;
    h = combineHash(h, m_slide ? hashValue(m_slide->children()) : 0);
    h = combineHash(h, m_slide ? hashValue(m_slide->options()) : 0);
    h = combineHash(h, stylesheetHash(m_stylesheet));
    h = combineHash(h, hashValue(m_aspectRatio));
    h = combineHash(h, hashValue(m_size.width()));
    h = combineHash(h, hashValue(m_size.height()));
    return h;
}

} // namespace sm
