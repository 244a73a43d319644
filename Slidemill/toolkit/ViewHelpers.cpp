/*
 * Attaches to widgets what they lack themselves: a scale in a dynamic property, an opacity in a
 * graphics effect, and pinning rules in the parent's layout. Scales multiply up the parent chain,
 * so setting a total scale means cancelling the current total first. The animation functions apply
 * the start value at once and return an animation not yet started, owned by the view or target.
 */
#include "toolkit/ViewHelpers.h"

#include "toolkit/EdgePinLayout.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

namespace sm {

namespace {

constexpr char ownScaleProperty[] = "sm_ownScale";

QSizeF ownScale(const QWidget& view)
{
    // A property that was never set reads as an invalid variant, which counts as scale 1.
    const QVariant stored = view.property(ownScaleProperty);
    return stored.isValid() ? stored.toSizeF() : QSizeF(1, 1);
}

bool isUsableScale(QSizeF s)
{
    return std::isnormal(s.width()) && std::isnormal(s.height());
}

// The view needs a parent before it is pinned, since the rules live in the parent's layout. Each
// pinning helper comes through here, so a view pinned by several calls is passed to
// addPinnedWidget several times.
EdgePinLayout& pinLayoutOf(QWidget& view)
{
    QWidget* parent = view.parentWidget();
    Q_ASSERT(parent);
    auto* layout = qobject_cast<EdgePinLayout*>(parent->layout());
    if (!layout)
        layout = new EdgePinLayout(parent);
    layout->addPinnedWidget(&view);
    return *layout;
}

// Mixes the matrix entries, not angles: halfway between no rotation and 180 degrees, m11 is 1 +
// (-1 - 1) * 0.5 = 0, so the shape collapses instead of turning.
QTransform interpolateTransform(const QTransform& a, const QTransform& b, qreal t)
{
    auto mix = [t](qreal x, qreal y) { return x + (y - x) * t; };
    return QTransform(mix(a.m11(), b.m11()), mix(a.m12(), b.m12()), mix(a.m13(), b.m13()),
                      mix(a.m21(), b.m21()), mix(a.m22(), b.m22()), mix(a.m23(), b.m23()),
                      mix(a.m31(), b.m31()), mix(a.m32(), b.m32()), mix(a.m33(), b.m33()));
}

QVariant transformInterpolator(const QTransform& from, const QTransform& to, qreal progress)
{
    return QVariant::fromValue(interpolateTransform(from, to, progress));
}

// A widget holds a single graphics effect, so installing this one replaces an effect of another
// kind. The widget owns the effect.
QGraphicsOpacityEffect& opacityEffect(QWidget& view)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view.graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(&view);
        effect->setOpacity(1.0);
        view.setGraphicsEffect(effect);
    }
    return *effect;
}

} // namespace

namespace ScaleUtilities {

QSizeF scale(const QWidget& view)
{
    // A view with its own scale 1.5 in a parent with 2 has a total of 3.
    QSizeF total(1, 1);
    for (const QWidget* w = &view; w; w = w->parentWidget()) {
        const QSizeF own = ownScale(*w);
        total = QSizeF(total.width() * own.width(), total.height() * own.height());
    }
    return total;
}

void setScale(QWidget& view, QSizeF newScale)
{
    if (newScale == scale(view) || !isUsableScale(newScale))
        return;
    // Resetting brings the total to 1, so that multiplying by newScale then gives exactly the
    // wanted total. With own scale 1.5 under a parent with 2, asking for 4 first turns 1.5 into
    // 0.5, then into 2, and 2 * 2 = 4. The own scale must be read after the reset.
    brk_resetScaling(view);
    const QSizeF own = ownScale(view);
    view.setProperty(ownScaleProperty, QSizeF(own.width() * newScale.width(), own.height() * newScale.height()));
    view.update();
}

// Changes only this view's own factor, which ends up as the inverse of its ancestors' product. It
// requests no repaint; setScale does that itself.
void brk_resetScaling(QWidget& view)
{
    const QSizeF total = scale(view);
    const QSizeF inverse(1.0 / total.width(), 1.0 / total.height());
    // A total of zero has an infinite inverse; the stored scale is then left as it was.
    if (!isUsableScale(inverse))
        return;
    const QSizeF own = ownScale(view);
    view.setProperty(ownScaleProperty, QSizeF(own.width() * inverse.width(), own.height() * inverse.height()));
}

} // namespace ScaleUtilities

namespace ConstraintHelpers {

void addConstraintsAligningLeftAndRightEdgesWithInset(QWidget& view, double inset)
{
    auto& layout = pinLayoutOf(view);
    layout.pin(&view, EdgePinLayout::Left, inset);
    layout.pin(&view, EdgePinLayout::Right, inset);
}
void addConstraintsAligningLeftAndRightEdges(QWidget& view) { addConstraintsAligningLeftAndRightEdgesWithInset(view, 0); }
void addConstraintsAligningTopEdgeWithInset(QWidget& view, double inset) { pinLayoutOf(view).pin(&view, EdgePinLayout::Top, inset); }
void addConstraintsAligningTopEdge(QWidget& view) { addConstraintsAligningTopEdgeWithInset(view, 0); }
void addConstraintsAligningBottomEdgeWithInset(QWidget& view, double inset) { pinLayoutOf(view).pin(&view, EdgePinLayout::Bottom, inset); }
void addConstraintsAligningBottomEdge(QWidget& view) { addConstraintsAligningBottomEdgeWithInset(view, 0); }
void addConstraintsVerticallyAligningToSuperview(QWidget& view) { pinLayoutOf(view).pin(&view, EdgePinLayout::VerticalCenter, 0); }

void addConstraintsFittingToSuperview(QWidget& view)
{
    auto& layout = pinLayoutOf(view);
    for (auto edge : {EdgePinLayout::Top, EdgePinLayout::Bottom, EdgePinLayout::Right, EdgePinLayout::Left})
        layout.pin(&view, edge, 0);
}

void addConstraintForHeight(QWidget& view, double height) { view.setFixedHeight(int(std::lround(height))); }

} // namespace ConstraintHelpers

namespace ViewExtras {

bool brk_hasAncestorOfClass(const QWidget* view, const QMetaObject& metaObject)
{
    for (const QWidget* w = view; w; w = w->parentWidget())
        if (w->metaObject()->inherits(&metaObject))
            return true;
    return false;
}

// For children A and B with one child each, A1 and B1, the result is A, B, A1, B1.
std::vector<QWidget*> brk_allSubviews(const QWidget& view)
{
    const QList<QWidget*> children = view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::vector<QWidget*> all(children.begin(), children.end());
    for (QWidget* child : children) {
        const auto below = brk_allSubviews(*child);
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

// The whole list is gathered before the first test, and the first match in its order wins, so a
// matching direct child comes before anything deeper.
QWidget* findSubviewMeetingPredicate(const QWidget& view, const std::function<bool(QWidget*)>& predicate)
{
    for (QWidget* w : brk_allSubviews(view))
        if (predicate(w))
            return w;
    return nullptr;
}

} // namespace ViewExtras

double viewAlpha(const QWidget& view)
{
    // Reading creates no effect, unlike setting.
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(view.graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void setViewAlpha(QWidget& view, double alpha)
{
    opacityEffect(view).setOpacity(alpha);
}

namespace AnimationExtras {

QPropertyAnimation* brk_animationFromAlpha(QWidget& view, double from, double to)
{
    QGraphicsOpacityEffect& effect = opacityEffect(view);
    effect.setOpacity(from);
    // The target is the effect, not the view, so giving the view another effect later destroys
    // what is being animated.
    auto* animation = new QPropertyAnimation(&effect, "opacity", &view);
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

QPropertyAnimation* brk_animationFromTransform(QObject& target, const QTransform& from, const QTransform& to)
{
    // Qt has no built-in interpolation for QTransform. The static makes the registration happen
    // once, before the first such animation is built.
    static const bool registered = [] {
        qRegisterAnimationInterpolator<QTransform>(transformInterpolator);
        return true;
    }();
    Q_UNUSED(registered);
    target.setProperty("transform", QVariant::fromValue(from));
    auto* animation = new QPropertyAnimation(&target, "transform", &target);
    animation->setStartValue(QVariant::fromValue(from));
    animation->setEndValue(QVariant::fromValue(to));
    return animation;
}

} // namespace AnimationExtras

} // namespace sm
