/*
 * Picks out the items of a slide whose element plays a given role. The public functions differ in
 * nothing but the predicate they pass to one shared filter, which keeps the order of its input and
 * returns the same pointers without owning them.
 */
#include "rendering/items/SlideItemRoles.h"

namespace sm {

namespace {
// The element is checked for null first, so a predicate can take it by reference.
template <class Predicate>
std::vector<SlideElementView*> itemsWhose(const std::vector<SlideElementView*>& items, Predicate predicate)
{
    std::vector<SlideElementView*> result;
    for (SlideElementView* item : items)
        if (item->element() && predicate(*item->element()))
            result.push_back(item);
    return result;
}
} // namespace

std::vector<SlideElementView*> foregroundItems(const std::vector<SlideElementView*>& items)
{
    return itemsWhose(items, [](const SlideElement& e) { return e.isForegroundElement(); });
}

std::vector<SlideElementView*> footnoteItems(const std::vector<SlideElementView*>& items)
{
    return itemsWhose(items, [](const SlideElement& e) { return e.isFootnote(); });
}

std::vector<SlideElementView*> footerItems(const std::vector<SlideElementView*>& items)
{
    return itemsWhose(items, [](const SlideElement& e) { return e.isFooterElement(); });
}

std::vector<SlideElementView*> slideNumberItems(const std::vector<SlideElementView*>& items)
{
    return itemsWhose(items, [](const SlideElement& e) { return e.isSlideNumberElement(); });
}

} // namespace sm
