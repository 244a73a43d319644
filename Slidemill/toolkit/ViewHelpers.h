#pragma once
// Helpers on widgets shared by the program's views: a view's drawing scale,
// pinning a view inside its parent, searching a widget tree, opacity and its
// animations, and haptic feedback.

#include <QMetaObject>
#include <QSizeF>
#include <QTransform>

#include <functional>
#include <vector>

class QPropertyAnimation;
class QWidget;

namespace sm {

// Qt widgets have no scale of their own: a view's scale is kept here, per
// widget, and a view that honours it paints with ScaleUtilities::scale(view)
// (its ancestors' scaling included).
namespace ScaleUtilities {

// The size a 1 by 1 square of the view's coordinates has in its window's.
QSizeF scale(const QWidget& view);
// Makes the view's total scale the size, and repaints it. Ignored when the
// size is the current scale, or when a component is zero, subnormal,
// infinite or not a number.
void setScale(QWidget& view, QSizeF scale);
// Undoes the view's total scale, so that it draws at window scale.
void brk_resetScaling(QWidget& view);

} // namespace ScaleUtilities

// Pins a view inside its parent widget, the way layout constraints do: each
// call adds one rule to the parent's pinning layout (made when the parent
// has no layout). Positive insets move the view inwards on every side.
namespace ConstraintHelpers {

void addConstraintsAligningLeftAndRightEdgesWithInset(QWidget& view, double inset);
void addConstraintsAligningLeftAndRightEdges(QWidget& view);
void addConstraintsAligningTopEdgeWithInset(QWidget& view, double inset);
void addConstraintsAligningTopEdge(QWidget& view);
void addConstraintsAligningBottomEdgeWithInset(QWidget& view, double inset);
void addConstraintsAligningBottomEdge(QWidget& view);
void addConstraintsVerticallyAligningToSuperview(QWidget& view);
void addConstraintsFittingToSuperview(QWidget& view);
void addConstraintForHeight(QWidget& view, double height);

} // namespace ConstraintHelpers

namespace ViewExtras {

// True when the view or a widget up its parent chain is of the class or
// derives from it; false for no view.
bool brk_hasAncestorOfClass(const QWidget* view, const QMetaObject& metaObject);
// Every descendant widget: the direct children in order, then each direct
// child's own descendants in turn.
std::vector<QWidget*> brk_allSubviews(const QWidget& view);
QWidget* findSubviewMeetingPredicate(const QWidget& view, const std::function<bool(QWidget*)>& predicate);

} // namespace ViewExtras

// A widget's opacity (its "alpha"), through an opacity effect made on first
// need. 1 for a widget without one.
double viewAlpha(const QWidget& view);
void setViewAlpha(QWidget& view, double alpha);

namespace AnimationExtras {

// An animation of the view's opacity between the two values. Like a fill
// mode "both", the start value holds at once and the end value stays after
// the animation. Parented to the view; the caller sets duration and curve.
QPropertyAnimation* brk_animationFromAlpha(QWidget& view, double from, double to);
// An animation of the target's QTransform property "transform" between the
// two transforms (component by component), with the same fill behaviour.
QPropertyAnimation* brk_animationFromTransform(QObject& target, const QTransform& from, const QTransform& to);

} // namespace AnimationExtras

// Feedback felt when a file is dragged over a drop target. Linux desktops
// have no haptic feedback, so the performer the program uses does nothing.
class HapticFeedbackPerformer {
public:
    virtual ~HapticFeedbackPerformer() = default;
    virtual void immediatelyPerformGenericFeedback() = 0;
};

class NoHapticFeedbackPerformer : public HapticFeedbackPerformer {
public:
    void immediatelyPerformGenericFeedback() override {}
};

} // namespace sm
