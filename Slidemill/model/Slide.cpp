/*
 * Makes slides from their elements and answers questions about them. setChildren sorts the
 * elements once into lists by role, which hold pointers to the same elements, and the queries,
 * equality and the build list read those lists. The build list at the end of the file looks up its
 * slide on each call and falls back to a single build without steps once the slide is gone.
 */
#include "model/Slide.h"

#include "model/BuildListable.h"

namespace sm {

Slide::Slide(MakeKey, SlideRange range, std::shared_ptr<const SlideOptions> options)
    : m_range(range)
    , m_options(std::move(options))
{
}

std::shared_ptr<const Slide> Slide::slideWithChildren(const SlideElements& children, SlideRange range,
                                                      SlideOptions options)
{
    return slideWithChildren(children, range, std::make_shared<const SlideOptions>(std::move(options)));
}

std::shared_ptr<const Slide> Slide::slideWithChildren(const SlideElements& children, SlideRange range,
                                                      std::shared_ptr<const SlideOptions> options)
{
    auto slide = std::make_shared<Slide>(MakeKey(), range, std::move(options));
    slide->setChildren(children);
    // The build list needs a weak reference to the slide, which exists only once a shared_ptr owns
    // it, so the constructor cannot do this.
    slide->m_buildList = SlideBuildList(slide);
    return slide;
}

void Slide::setChildren(const SlideElements& children)
{
    for (const auto& element : children) {
        // A note goes into its own list alone, so whatever walks m_children, such as anchorNames
        // or statistics, passes over it.
        if (element->type() == SlideElementTypePresenterNote) {
            m_presenterNoteElements.push_back(element);
            continue;
        }
        m_children.push_back(element);
        // Header and body elements are recorded only if they are foreground too, which makes both
        // lists subsets of the foreground. The background and footnote tests stand apart, so an
        // element may land in several lists or stay in m_children alone.
        if (element->isForegroundElement()) {
            m_foregroundElements.push_back(element);
            if (element->isHeaderElement())
                m_headerElements.push_back(element);
            if (element->isBodyElement())
                m_bodyElements.push_back(element);
        }
        if (element->isBackgroundElement())
            m_backgroundElements.push_back(element);
        if (element->isFootnote())
            m_footnotes.push_back(element);
    }
    // A deck keeps every slide for as long as it is shown or exported: the
    // lists hold no room beyond their elements.
    for (SlideElements* list : {&m_children, &m_presenterNoteElements, &m_foregroundElements, &m_headerElements,
                                &m_bodyElements, &m_backgroundElements, &m_footnotes})
        list->shrink_to_fit();
}

SlideElements Slide::equalityChildren() const
{
    SlideElements result;
    result.reserve(m_foregroundElements.size() + m_backgroundElements.size());
    result.insert(result.end(), m_foregroundElements.begin(), m_foregroundElements.end());
    result.insert(result.end(), m_backgroundElements.begin(), m_backgroundElements.end());
    return result;
}

// The headers are a subset of the foreground, so equal sizes mean that nothing else is there. The
// test for empty keeps a slide without foreground from passing as 0 == 0.
bool Slide::foregroundHasOnlyHeaders() const
{
    return !m_headerElements.empty() && m_headerElements.size() == m_foregroundElements.size();
}

bool Slide::foregroundHasOnlyQuote() const
{
    return m_foregroundElements.size() == 1 && m_foregroundElements.front()->type() == SlideElementTypeQuote;
}

namespace {
// Looks at the given elements only and does not descend, so a media group nested in another
// element does not count.
bool hasImageGroup(const SlideElements& children, SlideElementLayout layout)
{
    return std::any_of(children.begin(), children.end(), [&](const SlideElementPtr& e) {
        return e->type() == SlideElementTypeMediaGroup && e->layout() == layout;
    });
}
} // namespace

bool Slide::hasLeftImage() const { return hasImageGroup(m_children, SlideElementLayoutLeft); }
bool Slide::hasRightImage() const { return hasImageGroup(m_children, SlideElementLayoutRight); }

// Either kind is enough: a slide with a slide number and no footer text still counts as having a
// footer.
bool Slide::hasFooter() const
{
    return std::any_of(m_children.begin(), m_children.end(),
                       [](const SlideElementPtr& e) { return e->isFooterElement() || e->isSlideNumberElement(); });
}

bool Slide::hasScalableElement() const
{
    return std::any_of(m_foregroundElements.begin(), m_foregroundElements.end(),
                       [](const SlideElementPtr& e) { return e->scaling() != SlideElementScalingNone; });
}

VideoPlayerList Slide::videoPlayers() const
{
    VideoPlayerList result;
    for (const auto& child : m_children) {
        const auto part = child->players();
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

QStringList Slide::warningsWithAssetProvider(const AssetProvider* provider) const
{
    QStringList result;
    for (const auto& child : m_children)
        result += child->warningsWithAssetProvider(provider);
    return result;
}

std::vector<AssetInfo> Slide::assetInfosWithContext(const SlideElementRenderingContext* context) const
{
    std::vector<AssetInfo> result;
    for (const auto& child : m_children) {
        const auto part = child->assetInfosWithContext(context);
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

QVariantList Slide::statistics() const
{
    QVariantList result;
    for (const auto& child : m_children)
        result << child->statistics();
    return result;
}

std::vector<QUrl> Slide::fileLinkURLs() const
{
    std::vector<QUrl> result;
    for (const auto& child : m_children) {
        for (const auto& target : child->contentOfChildrenWithType(SlideElementTypeLink)) {
            // Strict parsing turns a malformed target, such as one with a stray percent sign, into
            // an invalid URL that is left out; the tolerant mode would repair it and let it
            // through.
            const QUrl url(target, QUrl::StrictMode);
            if (url.isValid() && !target.isEmpty())
                result.push_back(url);
        }
    }
    return result;
}

// Collects the names from the whole slide on each call. Look-ups across a deck go through the
// table that SlideDeck builds once.
bool Slide::hasAnchorWithName(const QString& name) const { return anchorNames().contains(name); }

QStringList Slide::anchorNames() const
{
    QStringList names;
    const auto collect = [&](const SlideElementPtr& e) {
        if (e->type() == SlideElementTypeAnchor && e->content())
            names.append(*e->content());
    };
    for (const auto& child : m_children) {
        // The child itself is tested before its descendants, so a top-level anchor is found as
        // well as a nested one. Repeated names stay in the list.
        collect(child);
        child->deepEnumerateObjectsUsingBlock([&](const SlideElementPtr& e, bool&) { collect(e); });
    }
    return names;
}

SlideElementPtr Slide::elementAfterElement(const SlideElement* element) const
{
    // The bound is written as i + 1 < size because the size is unsigned: size - 1 would wrap to a
    // huge number on a slide without children.
    for (std::size_t i = 0; i + 1 < m_children.size(); ++i)
        if (m_children[i].get() == element)
            return m_children[i + 1];
    return nullptr;
}

// Takes over the sorted lists as they stand instead of sorting again, so the copy shares its
// elements with this slide. Only the build list is made anew, because a copied one would still
// point to the first slide. A role list added to the class must be added here as well.
std::shared_ptr<const Slide> Slide::copy() const
{
    auto slide = std::make_shared<Slide>(MakeKey(), m_range, m_options);
    slide->m_children = m_children;
    slide->m_presenterNoteElements = m_presenterNoteElements;
    slide->m_foregroundElements = m_foregroundElements;
    slide->m_headerElements = m_headerElements;
    slide->m_bodyElements = m_bodyElements;
    slide->m_backgroundElements = m_backgroundElements;
    slide->m_footnotes = m_footnotes;
    slide->m_buildList = SlideBuildList(slide);
    return slide;
}

bool Slide::operator==(const Slide& other) const
{
    if (this == &other)
        return true;
    // Equal elements have equal layouts, so comparing the foreground and the
    // background lists one by one is comparing their concatenations.
    return sameSlideElements(m_foregroundElements, other.m_foregroundElements)
           && sameSlideElements(m_backgroundElements, other.m_backgroundElements) && *m_options == *other.m_options;
}

// The options are left out. Two slides that differ only in them get the same hash, which a hash
// may do, and operator== tells them apart.
Hash Slide::hash() const
{
    return hashValue(equalityChildren());
}

QString Slide::description() const
{
    QStringList children;
    for (const auto& child : m_children)
        children << child->description();
    return QStringLiteral("<Slide: self.children=(%1), self.range.location=%2, self.range.length=%3>")
        .arg(children.join(QStringLiteral(", ")))
        .arg(m_range.location)
        .arg(m_range.length);
}

// Build lists.

SlideElements SlideBuildList::buildableElements() const
{
    SlideElements result;
    if (const auto s = slide())
        for (const auto& child : s->children())
            if (dynamic_cast<const BuildListable*>(child.get()))
                result.push_back(child);
    return result;
}

SlideElements SlideBuildList::buildStepElements() const
{
    const auto s = slide();
    if (!s || !s->options().buildSteps())
        return {};
    SlideElements result;
    // A buildable element without children adds no step. Two lists of three and two items give
    // five steps, the second list following on from the first.
    for (const auto& element : buildableElements())
        if (element->children())
            result.insert(result.end(), element->children()->begin(), element->children()->end());
    return result;
}

// One more than the number of steps, because the state with every item hidden counts too: three
// items give four builds, 0 to 3. Without steps the slide still has its one build.
std::uint64_t SlideBuildList::numberOfBuilds() const
{
    const auto s = slide();
    if (!s || !s->options().buildSteps())
        return 1;
    return buildStepElements().size() + 1;
}

SlideElements SlideBuildList::hiddenElementsInBuildStep(std::uint64_t step) const
{
    const SlideElements steps = buildStepElements();
    // This test must come before the iterator is moved, as going past the end is undefined. With
    // three items, step 0 hides all three, step 2 hides the last one and step 3 returns here with
    // none.
    if (step >= steps.size())
        return {};
    return SlideElements(steps.begin() + std::ptrdiff_t(step), steps.end());
}

} // namespace sm
