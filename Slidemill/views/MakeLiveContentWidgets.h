#pragma once
// Picks the live content widgets (LiveContentWidgets.h) for an item by the
// kind of item it is.

#include "views/LiveContentWidgets.h"

#include <memory>

class QWidget;

namespace sm {

class SlideElementView;

// The widgets for that item, children of the host; null for an item whose
// live content has no widgets.
std::unique_ptr<LiveContentWidgets> makeLiveContentWidgets(SlideElementView& item, QWidget* host);

} // namespace sm
