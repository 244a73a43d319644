/*
 * Lays out the strip's parts by hand and keeps its background and arrows in step with window and
 * mouse state. The parts arrive through setParts and become children of the strip; layoutParts
 * then places them, and runs again on a resize or a new list of package problems. Mouse events and
 * the two scroll flags meet in updateArrows, which works out both arrows' states from them. The
 * flag setters return early when nothing changed, so repeated mouse moves do not restart the
 * fades.
 */
#include "windows/themepicker/ThemePickerView.h"

#include "toolkit/AppStylesheet.h"
#include "toolkit/ViewHelpers.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPropertyAnimation>

namespace sm {

namespace {

constexpr int arrowFadeMilliseconds = 200;
constexpr int pagesTop = 18;
constexpr int pagesHeight = 162;
constexpr int indicatorBottomMargin = 12;
constexpr int arrowHeight = 40;

} // namespace

ThemePickerView::ThemePickerView(QWidget* parent)
    : ViewWithBackgroundColor(parent)
    , m_problemsLabel(new QLabel(this))
{
    m_problemsLabel->setObjectName(QStringLiteral("themePackageProblems"));
    m_problemsLabel->setStyleSheet(QStringLiteral("QLabel { color: #b0b0b0; font-size: 11px; background: transparent; }"));
    m_problemsLabel->setTextFormat(Qt::PlainText);
    m_problemsLabel->hide();
    // Without tracking, move events would come only while a button is held.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Theme picker"));
    // changeEvent sees the window's own activation; this signal adds the program's state, the
    // other half of the test in updateForWindowActiveState.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &ThemePickerView::updateForWindowActiveState);
    updateForWindowActiveState();
}

ThemePickerView::~ThemePickerView() = default;

void ThemePickerView::setParts(QWidget* pagingView, QWidget* pageIndicator, QAbstractButton* leftButton, QAbstractButton* rightButton)
{
    m_pagingView = pagingView;
    m_pageIndicator = pageIndicator;
    m_leftButton = leftButton;
    m_rightButton = rightButton;
    for (QWidget* part : {pagingView, pageIndicator, static_cast<QWidget*>(leftButton), static_cast<QWidget*>(rightButton)})
        if (part)
            part->setParent(this);
    // Hidden until the mouse is over the picker and there is a page that
    // way; hidden arrows take no clicks.
    for (QAbstractButton* arrow : {leftButton, rightButton}) {
        if (arrow) {
            // Set directly rather than faded, so the arrows do not flash up when the strip first
            // appears.
            setViewAlpha(*arrow, 0.0);
            arrow->setEnabled(false);
        }
    }
    layoutParts();
}

// Expects to run again whenever the width, the dots' size hint or the problem line changes, since
// positions are absolute. A strip 900 wide gives the pages x 40 and width 820; std::max keeps the
// width from going negative when the strip is narrower than both margins.
void ThemePickerView::layoutParts()
{
    const int w = width();
    if (m_pagingView)
        m_pagingView->setGeometry(ArrowMargin, pagesTop, std::max(0, w - 2 * ArrowMargin), pagesHeight);
    if (m_pageIndicator) {
        const QSize size = m_pageIndicator->sizeHint();
        m_pageIndicator->setGeometry((w - size.width()) / 2, height() - indicatorBottomMargin - size.height(), size.width(), size.height());
    }
    // The line of packages not loaded: left of the dots, along the bottom.
    const int dotsLeft = m_pageIndicator ? m_pageIndicator->x() : w / 2;
    const int lineHeight = m_problemsLabel->sizeHint().height();
    // Stops one ArrowMargin short of the dots: with the dots at x 400 the line starts at 40, is
    // 320 wide and ends at 360.
    m_problemsLabel->setGeometry(ArrowMargin, height() - indicatorBottomMargin - lineHeight, std::max(0, dotsLeft - 2 * ArrowMargin), lineHeight);
    // Must follow setGeometry, because the text is cut to the label's new width.
    elideProblemsLine();
    // Comes to 52, so an arrow 40 high has its middle 72 below the strip's top.
    const int arrowTop = pagesTop + 3 + 51 - arrowHeight / 2;
    if (m_leftButton)
        m_leftButton->setGeometry(0, arrowTop, ArrowMargin, arrowHeight);
    if (m_rightButton)
        m_rightButton->setGeometry(w - ArrowMargin, arrowTop, ArrowMargin, arrowHeight);
}

void ThemePickerView::resizeEvent(QResizeEvent*) { layoutParts(); }

// Stores the list before calling layoutParts, which elides the line from m_problems. The tool tip
// keeps the full text, so nothing is lost when the line is cut.
void ThemePickerView::setPackageProblems(const QStringList& problems)
{
    m_problems = problems;
    m_problemsLabel->setToolTip(problems.join(QLatin1Char('\n')));
    m_problemsLabel->setVisible(!problems.isEmpty());
    layoutParts();
}

void ThemePickerView::elideProblemsLine()
{
    if (m_problems.isEmpty()) {
        m_problemsLabel->clear();
        return;
    }
    // A single problem is shown in its own words; from two on the line gives just their number.
    const QString line = m_problems.size() == 1 ? m_problems.front()
                                                : tr("%1 theme packages were not loaded (point here for why)").arg(m_problems.size());
    m_problemsLabel->setText(m_problemsLabel->fontMetrics().elidedText(line, Qt::ElideRight, m_problemsLabel->width()));
}

void ThemePickerView::changeEvent(QEvent* event)
{
    ViewWithBackgroundColor::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        updateForWindowActiveState();
}

void ThemePickerView::updateForWindowActiveState()
{
    const bool active = isActiveWindow() && QGuiApplication::applicationState() == Qt::ApplicationActive;
    setBackgroundColor(active ? appStyle().themePickerActiveBackgroundColor() : appStyle().themePickerInactiveBackgroundColor());
}

void ThemePickerView::setCanScrollLeft(bool can)
{
    if (can == m_canScrollLeft)
        return;
    m_canScrollLeft = can;
    updateArrows();
}

void ThemePickerView::setCanScrollRight(bool can)
{
    if (can == m_canScrollRight)
        return;
    m_canScrollRight = can;
    updateArrows();
}

void ThemePickerView::setMouseInside(bool inside)
{
    if (inside == m_mouseInside)
        return;
    m_mouseInside = inside;
    updateArrows();
}

void ThemePickerView::enterEvent(QEnterEvent* event)
{
    ViewWithBackgroundColor::enterEvent(event);
    setMouseInside(true);
}

void ThemePickerView::leaveEvent(QEvent* event)
{
    ViewWithBackgroundColor::leaveEvent(event);
    setMouseInside(false);
}

// A move counts as being inside too, so the arrows still appear if the flag was false with the
// mouse already over the strip.
void ThemePickerView::mouseMoveEvent(QMouseEvent* event)
{
    ViewWithBackgroundColor::mouseMoveEvent(event);
    setMouseInside(true);
}

void ThemePickerView::updateArrows()
{
    const struct {
        QAbstractButton* arrow;
        bool shown;
    } arrows[] = {{m_leftButton, m_mouseInside && m_canScrollLeft}, {m_rightButton, m_mouseInside && m_canScrollRight}};
    for (const auto& [arrow, shown] : arrows) {
        if (!arrow)
            continue;
        // Fades still running among the arrow's direct children are stopped first, or two would
        // write the same alpha. The new fade then starts from the alpha reached: an arrow left at
        // 0.4 goes from 0.4 to 0 instead of jumping to 1 first.
        for (QPropertyAnimation* running : arrow->findChildren<QPropertyAnimation*>(Qt::FindDirectChildrenOnly))
            running->stop();
        QPropertyAnimation* fade = AnimationExtras::brk_animationFromAlpha(*arrow, viewAlpha(*arrow), shown ? 1.0 : 0.0);
        fade->setDuration(arrowFadeMilliseconds);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        // A hidden arrow takes no clicks.
        arrow->setEnabled(shown);
    }
}

} // namespace sm
