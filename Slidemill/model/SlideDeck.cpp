#include "model/SlideDeck.h"

namespace sm {

std::optional<std::size_t> SlideDeck::indexOfSlide(const Slide* slide) const
{
    for (std::size_t i = 0; i < m_slides.size(); ++i)
        if (m_slides[i].get() == slide)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> SlideDeck::indexOfSlideWithAnchor(const QString& name) const
{
    for (std::size_t i = 0; i < m_slides.size(); ++i)
        if (m_slides[i]->hasAnchorWithName(name))
            return i;
    return std::nullopt;
}

std::optional<std::size_t> SlideDeck::indexOfSlideForCharacterPosition(std::uint64_t position) const
{
    for (std::size_t i = 0; i < m_slides.size(); ++i) {
        const SlideRange& r = m_slides[i]->range();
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
        result.push_back(std::move(urls));
    }
    return result;
}

QVariantList SlideDeck::statistics() const
{
    QVariantList result;
    for (const auto& slide : m_slides)
        result << QVariant(slide->statistics());
    return result;
}

} // namespace sm
