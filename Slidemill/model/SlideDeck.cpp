/*
 * Keeps a deck's slides and builds two look-up tables in the constructor, from slide address to
 * index and from anchor name to index. No method changes them or the slides afterwards, so they
 * stay in step. A failed look-up gives an empty optional, which callers can tell from index 0.
 */
#include "model/SlideDeck.h"

#include <algorithm>
#include <functional>

namespace sm {

SlideDeck::SlideDeck(std::vector<SlidePtr> slides, SlideDeckOptions options)
    : m_slides(std::move(slides))
    , m_options(std::move(options))
{
    m_indexBySlide.reserve(m_slides.size());
    for (std::size_t i = 0; i < m_slides.size(); ++i)
        m_indexBySlide.emplace_back(m_slides[i].get(), i);
    // The same object twice keeps its first index, as a walk from the start would find.
    std::sort(m_indexBySlide.begin(), m_indexBySlide.end(), [](const auto& a, const auto& b) {
        // std::less orders pointers to unrelated objects reliably, which a bare < does not
        // promise. The search in indexOfSlide must use the same order.
        return std::less<const Slide*>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
    });
    // A link asks for its anchor's slide once per link: with a walk over
    // every slide each time, a long deck full of links took quadratic time.
    for (std::size_t i = 0; i < m_slides.size(); ++i)
        for (const QString& anchor : m_slides[i]->anchorNames())
            if (!m_slideByAnchor.contains(anchor))
                m_slideByAnchor.insert(anchor, i);
}

std::optional<std::size_t> SlideDeck::indexOfSlide(const Slide* slide) const
{
    const auto it = std::lower_bound(m_indexBySlide.begin(), m_indexBySlide.end(), slide,
                                     [](const auto& entry, const Slide* s) { return std::less<const Slide*>()(entry.first, s); });
    // The search stops at the first entry not below the address, which may be another slide or the
    // end. For a slide held at 2 and 5 it gives 2.
    if (it == m_indexBySlide.end() || it->first != slide)
        return std::nullopt;
    return it->second;
}

std::optional<std::size_t> SlideDeck::indexOfSlideWithAnchor(const QString& name) const
{
    const auto it = m_slideByAnchor.constFind(name);
    if (it == m_slideByAnchor.constEnd())
        return std::nullopt;
    return it.value();
}

std::optional<std::size_t> SlideDeck::indexOfSlideForCharacterPosition(std::uint64_t position) const
{
    for (std::size_t i = 0; i < m_slides.size(); ++i) {
        const SlideRange& r = m_slides[i]->range();
        // The first test keeps the unsigned subtraction from wrapping, and subtracting avoids an
        // overflow in location + length. A range at 10 of length 5 holds 10 to 14; an empty range
        // holds nothing.
        if (r.location <= position && position - r.location < r.length)
            return i;
    }
    return std::nullopt;
}

bool SlideDeck::hasPresenterNotes() const
{
    return std::any_of(m_slides.begin(), m_slides.end(), [](const SlidePtr& s) { return s->hasPresenterNotes(); });
}

std::vector<std::vector<QUrl>> SlideDeck::permissionRequiringURLsPerSlide() const
{
    std::vector<std::vector<QUrl>> result;
    result.reserve(m_slides.size());
    for (const auto& slide : m_slides) {
        std::vector<QUrl> urls;
        for (const auto& info : slide->assetInfosWithContext(nullptr))
            urls.push_back(info.url());
        const auto links = slide->fileLinkURLs();
        urls.insert(urls.end(), links.begin(), links.end());
        // A slide without URLs still adds its empty list, so an index in the result is the slide's
        // index.
        result.push_back(std::move(urls));
    }
    return result;
}

QVariantList SlideDeck::statistics() const
{
    QVariantList result;
    // The QVariant keeps each slide's list as one item; appending the bare list would run all
    // slides together.
    for (const auto& slide : m_slides)
        result << QVariant(slide->statistics());
    return result;
}

} // namespace sm
