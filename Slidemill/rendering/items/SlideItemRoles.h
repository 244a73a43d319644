#pragma once
// The items of a slide sorted by the role of their element, in the
// slide's order: what the layout pass stacks and what the blocked area
// at the bottom of a slide is made of. Items without an element (the
// containers) have no role.

#include "rendering/items/SlideElementView.h"

#include <vector>

namespace sm {

std::vector<SlideElementView*> foregroundItems(const std::vector<SlideElementView*>& items);
std::vector<SlideElementView*> footnoteItems(const std::vector<SlideElementView*>& items);
std::vector<SlideElementView*> footerItems(const std::vector<SlideElementView*>& items);
std::vector<SlideElementView*> slideNumberItems(const std::vector<SlideElementView*>& items);

} // namespace sm
