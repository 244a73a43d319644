/*
 * Stacks a picture over a live slide view and keeps the warning strip, hover buttons and loading
 * bar above both. Each resize event while the view is visible restarts m_liveResize and hides a
 * picture narrower than the view; setThumbnail applies the same test while that timer runs. Mouse
 * movement chooses which buttons fade in, and each button carries its own target alpha as a
 * property, so no separate fade state is kept in the view.
 */
#include "windows/floating/FloatingSlideView.h"

#include "toolkit/AppStylesheet.h"
#include "toolkit/BackgroundViews.h"
#include "toolkit/ProgressView.h"
#include "toolkit/ViewHelpers.h"
#include "toolkit/WarningView.h"
#include "views/SlideViewWidget.h"

#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QToolButton>

namespace sm {

namespace {

constexpr int ButtonSize = 28;
constexpr int ButtonInset = 6;
// Dynamic property with the alpha a button is heading for, which differs from its present alpha
// while a fade runs.
const char* const TargetAlphaProperty = "floatingTargetAlpha";

// Makes a round button that starts out transparent: the corner radius is half the size, 28 / 2 =
// 14 px. It takes no focus, so a click on it leaves the keyboard focus where it was.
QToolButton* makeButton(QWidget* parent, const QString& title, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setText(title);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setFixedSize(ButtonSize, ButtonSize);
    button->setStyleSheet(QStringLiteral("QToolButton { color: white; background: rgba(0, 0, 0, 160); border-radius: %1px; font-size: 16px; }")
                              .arg(ButtonSize / 2));
    // Alpha and target both start at 0, so fadeButton takes a hidden button as already where it
    // should be.
    setViewAlpha(*button, 0.0);
    button->setProperty(TargetAlphaProperty, 0.0);
    return button;
}

} // namespace

FloatingSlideView::FloatingSlideView(QWidget* parent)
    : QWidget(parent)
    , m_slideView(new SlideViewWidget(this))
    , m_slideImageView(new LayerContentsView(this))
    , m_progressView(new ProgressView(this))
{
    setMouseTracking(true);
    // Clicks and movements reach this view and the window: the picture
    // covers the live slide, as a picture would.
    m_slideView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_slideImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_slideImageView->setAcceptDrops(false);
    ConstraintHelpers::addConstraintsFittingToSuperview(*m_slideView);
    ConstraintHelpers::addConstraintsAligningLeftAndRightEdges(*m_progressView);
    ConstraintHelpers::addConstraintsAligningTopEdge(*m_progressView);

    // The half clicks step through the slides; the side buttons only show
    // which way a click goes, and let clicks through.
    m_leftButton = makeButton(this, QStringLiteral("\u2039"), QStringLiteral("previousButton"));
    m_rightButton = makeButton(this, QStringLiteral("\u203A"), QStringLiteral("nextButton"));
    m_closeButton = makeButton(this, QStringLiteral("\u00D7"), QStringLiteral("closeButton"));
    m_leftButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rightButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_closeButton->setToolTip(tr("Close and turn the floating window off"));

    // Serves as a state rather than an alarm: isInLiveResize asks whether the timer is still
    // running.
    m_liveResize.setSingleShot(true);
    m_liveResize.setInterval(SlideViewWidget::ResizeSettleInterval);
    m_progressView->raise();
}

void FloatingSlideView::setThumbnail(const Image& thumbnail)
{
    const std::optional<ImageRepresentation> bitmap = ImageExtras::brk_largestBitmapImageRepresentation(thumbnail);
    m_slideImageView->setImage(bitmap ? bitmap->bitmap : QImage());
    // Taken from the image's own size, not from the bitmap's pixels, to be compared with the
    // view's width; 0 when there is no bitmap.
    m_thumbnailWidth = bitmap ? thumbnail.size().width() : 0.0;
    // During a live resize a thumbnail 400 wide hides in a view 500 wide and shows in one 300
    // wide. Otherwise it shows whenever there is a bitmap, however far it is stretched.
    m_slideImageView->setVisible(bitmap && !(isInLiveResize() && width() > m_thumbnailWidth));
}

void FloatingSlideView::setWarnings(const QStringList& warnings)
{
    if (warnings.isEmpty()) {
        delete m_warningContainer;
        m_warningContainer = nullptr;
        return;
    }
    if (!m_warningContainer) {
        m_warningContainer = new WarningView(this);
        m_warningContainer->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_warningContainer->show();
        // A new strip has no geometry yet and lies on top of its siblings; this centres it and
        // raises the buttons above it again.
        placeButtons();
    }
    m_warningContainer->setWarnings(warnings);
}

void FloatingSlideView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_slideImageView->setGeometry(rect());
    // A size set while the view is hidden does not count as a live resize.
    if (isVisible()) {
        m_liveResize.start();
        if (width() > m_thumbnailWidth)
            m_slideImageView->hide();
    }
    placeButtons();
}

void FloatingSlideView::placeButtons()
{
    const int middle = (height() - ButtonSize) / 2;
    m_leftButton->move(ButtonInset, middle);
    m_rightButton->move(width() - ButtonInset - ButtonSize, middle);
    m_closeButton->move(ButtonInset, ButtonInset);
    if (m_warningContainer) {
        const int stripHeight = int(appStyle().errorViewHeight());
        m_warningContainer->setGeometry(0, (height() - stripHeight) / 2, width(), stripHeight);
    }
    // Raised in list order, so the last ends up on top: strip, buttons, loading bar. The strip's
    // entry is null while there are no warnings.
    for (QWidget* view : std::initializer_list<QWidget*>{m_warningContainer, m_leftButton, m_rightButton, m_closeButton, m_progressView}) {
        if (view)
            view->raise();
    }
}

double FloatingSlideView::targetAlpha(const QAbstractButton& button) { return button.property(TargetAlphaProperty).toDouble(); }

void FloatingSlideView::fadeButton(QAbstractButton& button, double alpha)
{
    // Many mouse moves arrive during one fade; without this test each would start it over.
    if (targetAlpha(button) == alpha)
        return;
    button.setProperty(TargetAlphaProperty, alpha);
    // A newer fade replaces one still running.
    for (QPropertyAnimation* running : button.findChildren<QPropertyAnimation*>(Qt::FindDirectChildrenOnly))
        running->stop();
    // Starts from the alpha the button has now, so a fade-in cut short at 0.3 turns back from 0.3
    // without a jump.
    QPropertyAnimation* fade = AnimationExtras::brk_animationFromAlpha(button, viewAlpha(button), alpha);
    fade->setDuration(FadeDurationMs);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void FloatingSlideView::mouseMoveEvent(QMouseEvent* event)
{
    // In a view 300 wide, x = 150 already belongs to the right half and x = 149 to the left.
    const bool rightHalf = event->position().x() >= width() / 2.0;
    fadeButton(*m_rightButton, rightHalf ? HoverButtonAlpha : 0.0);
    fadeButton(*m_leftButton, rightHalf ? 0.0 : HoverButtonAlpha);
    fadeButton(*m_closeButton, HoverButtonAlpha);
    // Left unaccepted so that the parent widget gets the move too.
    event->ignore();
}

void FloatingSlideView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    for (QAbstractButton* button : {m_leftButton, m_rightButton, m_closeButton})
        fadeButton(*button, 0.0);
}

} // namespace sm
