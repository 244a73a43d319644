#pragma once
// One vertical spacing or alignment rule of a slide's layout: a point
// (attribute1) of an element of the kinds type1 stands at a distance from a
// point (attribute2) of an element of the kinds type2, related as `relation`
// says. The attribute and relation codes belong to the slide layout.

#include "SlidemillLib/Hash.h"
#include "themes/ElementMask.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace sm {

// What a distance callback may read of the views it relates (LayoutRuleView.h).
class LayoutRuleView;

class SlideLayoutDescriptor {
public:
    using Ptr = std::shared_ptr<SlideLayoutDescriptor>;
    // The distance in points at the slide's reference size, from the view of
    // the first element (or the container) and that of the second.
    using ConstantBlock = std::function<double(const LayoutRuleView* view1, const LayoutRuleView* view2)>;

    // A fixed distance: the callback answers the descriptor's current
    // constant, and 0 once the descriptor is gone (it holds it weakly).
    static Ptr descriptorWithConstant(ElementMask type1, qint64 attribute1, qint64 relation, ElementMask type2, qint64 attribute2,
                                      double constant);
    // A computed distance; constant stays 0 and isComputed() is true.
    static Ptr descriptorWithConstantBlock(ElementMask type1, qint64 attribute1, qint64 relation, ElementMask type2, qint64 attribute2,
                                           ConstantBlock block);

    // True when the first element's type matches type1 and the second's
    // type2 (no element: none).
    bool matchesElement1(std::optional<SlideElementType> element1Type, std::optional<SlideElementType> element2Type) const;

    // Equal when the masks, codes and constant are equal; the callbacks
    // take no part.
    bool operator==(const SlideLayoutDescriptor& other) const;
    Hash hash() const;

    // True when the distance comes from a callback of its own rather than
    // from the constant.
    bool isComputed() const { return m_computed; }

    ElementMask type1;
    qint64 attribute1 = 0;
    qint64 relation = 0;
    ElementMask type2;
    qint64 attribute2 = 0;
    ConstantBlock constantBlock;
    double constant = 0.0;

private:
    bool m_computed = false;
};

// The two numbers that size a slide's tables, in points at the reference size.
class TableStyleDescriptor {
public:
    TableStyleDescriptor(double margin, double separatorHeight) : m_margin(margin), m_separatorHeight(separatorHeight) {}

    // Between a cell's text and its edges.
    double margin() const { return m_margin; }
    // The thickness of the rules between rows.
    double separatorHeight() const { return m_separatorHeight; }

    bool operator==(const TableStyleDescriptor&) const = default;
    Hash hash() const { return hashMembers(m_margin, m_separatorHeight); }

private:
    double m_margin;
    double m_separatorHeight;
};

} // namespace sm
