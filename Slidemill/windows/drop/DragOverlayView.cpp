/*
 * Two texts share one frame here, and their opacity and scale decide which is seen, while the
 * widget's own visibility is tied to its alpha. reset() brings the invitation forward,
 * showDroppedMessage() animates the exchange, and fadeTo() ends with both texts hidden. Because of
 * that ending, reset() has to run before the overlay is used again: nothing else here shows the
 * texts. Opacity changes arrive through followAlpha(), size changes through layoutTexts(), which
 * also settles the font size.
 */
#include "windows/drop/DragOverlayView.h"

#include "toolkit/AppStylesheet.h"
#include "toolkit/ViewHelpers.h"
#include "windows/drop/DragOverlayTextView.h"
#include "windows/slides/AttributedTextDocument.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

namespace sm {

DragOverlayView::DragOverlayView(QWidget* parent)
    : ViewWithBackgroundColor(parent)
{
    setup();
}

void DragOverlayView::setup()
{
    setBackgroundColor(appStyle().dragOverlayBackgroundColor());
    m_dragTextView = new DragOverlayTextView(this);
    m_dragTextView->setObjectName(QStringLiteral("dragTextView"));
    m_dropTextView = new DragOverlayTextView(this);
    m_dropTextView->setObjectName(QStringLiteral("dropTextView"));
    // Clicks pass through while the overlay cannot be seen.
    setViewAlpha(*this, alphaValue());
    // The effect is looked up after setViewAlpha() so that one set there is found. Each change of
    // its opacity then updates visibility and click handling.
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect()))
        connect(effect, &QGraphicsOpacityEffect::opacityChanged, this, &DragOverlayView::followAlpha);
    // The signal reports changes alone, so the starting alpha is applied by hand.
    followAlpha();
    setupLabelText();
    reset();
}

void DragOverlayView::followAlpha()
{
    // At alpha 0 it takes no click and costs no painting over the views below.
    const bool transparent = alphaValue() <= 0.0;
    setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
    QWidget::setVisible(!transparent);
}

void DragOverlayView::setupLabelText()
{
    AppTextAttributes attributes = appStyle().dragOverlayAttributes();
    // A width of exactly 656 still counts as wide. At a width of 600, a 50-point font becomes 50 *
    // 0.6 = 30 points.
    if (width() < narrowWidth && attributes.attributes.font)
        attributes.attributes.font = attributes.attributes.font->withPointSize(attributes.attributes.font->pointSize * narrowTextFactor);
    const double size = attributes.attributes.font ? attributes.attributes.font->pointSize : 0.0;
    // Filling the documents again on every layout would be wasted work.
    if (size == m_textSize)
        return;
    m_textSize = size;
    setAttributedText(m_dragTextView->document(), tr("Drop your files here to create the markdown"), attributes);
    setAttributedText(m_dropTextView->document(), tr("Copied to clipboard"), attributes);
    m_dragTextView->update();
    m_dropTextView->update();
}

void DragOverlayView::layoutTexts()
{
    if (rect().isEmpty())
        return;
    // The new width may have crossed the narrow limit, so the font is checked with each layout.
    setupLabelText();
    // Each text is laid out in the bounds less the insets and drawn centred
    // there, so that the confirmation scales about its centre.
    const QRect textFrame = rect().adjusted(int(textInset), 0, -int(textInset), 0);
    // In a view 800 wide both frames start at 40 and are 720 wide.
    m_dragTextView->setGeometry(textFrame);
    m_dropTextView->setGeometry(textFrame);
}

void DragOverlayView::resizeEvent(QResizeEvent* event)
{
    ViewWithBackgroundColor::resizeEvent(event);
    layoutTexts();
}

void DragOverlayView::reset()
{
    // Running animations are stopped first, or their next step would overwrite the values set
    // below. They were started with DeleteWhenStopped, so they delete themselves and the QPointers
    // turn null.
    if (m_crossFade)
        m_crossFade->stop();
    if (m_spring)
        m_spring->stop();
    m_dragTextView->setOpacity(1.0);
    m_dropTextView->setOpacity(0.0);
    m_dropTextView->setScale(1.0);
    m_dragTextView->show();
    m_dropTextView->show();
}

void DragOverlayView::showDroppedMessage()
{
    if (m_crossFade)
        m_crossFade->stop();
    if (m_spring)
        m_spring->stop();

    auto* crossFade = new QVariantAnimation(this);
    crossFade->setDuration(crossFadeMilliseconds);
    crossFade->setStartValue(0.0);
    crossFade->setEndValue(1.0);
    connect(crossFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double share = value.toDouble();
        // The opacities add up to 1: a share of 0.25 leaves the invitation at 0.75 and the
        // confirmation at 0.25.
        m_dragTextView->setOpacity(1.0 - share);
        m_dropTextView->setOpacity(share);
    });
    m_crossFade = crossFade;

    auto* spring = new SpringAnimation(springParameters, 0.01, this);
    spring->setStartValue(springStartScale);
    spring->setEndValue(1.0);
    connect(spring, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { m_dropTextView->setScale(value.toDouble()); });
    m_spring = spring;

    // The fade and the spring start together.
    m_dropTextView->setScale(springStartScale);
    crossFade->start(QAbstractAnimation::DeleteWhenStopped);
    spring->start(QAbstractAnimation::DeleteWhenStopped);
}

void DragOverlayView::fadeTo(float duration)
{
    // The texts are hidden in the completion, not before, so that they fade together with the
    // background.
    setAlphaValue(0.0, duration, [this] {
        m_dragTextView->QWidget::hide();
        m_dropTextView->QWidget::hide();
    });
}

// QWidget::hide() is not virtual, so a call through a QWidget pointer hides the widget at once,
// without this fade.
void DragOverlayView::hide() { fadeTo(hideDuration); }

void DragOverlayView::fadeOut() { fadeTo(fadeOutDuration); }

} // namespace sm
