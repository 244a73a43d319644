#pragma once
// The theme picker's strip: a dark background ("262626" while its window
// is the active one and the program is active, "303030" otherwise) holding
// the pages, the page dots under them and an arrow on each side. The arrows
// show only while the mouse is over the strip, and only towards a side
// where there is another page; they fade in and out over 0.2 s. Installed
// theme packages that could not be loaded are named in a line at the
// bottom left, with every reason in its tool tip.

#include "toolkit/BackgroundViews.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QStringList>

namespace sm {

class ThemePickerView : public ViewWithBackgroundColor {
    Q_OBJECT
public:
    static constexpr int Height = 218;
    // Room for an arrow on each side of the pages.
    static constexpr int ArrowMargin = 40;

    explicit ThemePickerView(QWidget* parent = nullptr);
    ~ThemePickerView() override;

    // The parts, placed by the strip: the pages, the dots and the arrows.
    void setParts(QWidget* pagingView, QWidget* pageIndicator, QAbstractButton* leftButton, QAbstractButton* rightButton);
    QAbstractButton* leftButton() const { return m_leftButton.data(); }
    QAbstractButton* rightButton() const { return m_rightButton.data(); }

    bool canScrollLeft() const { return m_canScrollLeft; }
    void setCanScrollLeft(bool can);
    bool canScrollRight() const { return m_canScrollRight; }
    void setCanScrollRight(bool can);
    bool isMouseInside() const { return m_mouseInside; }

    // One line per package that gave no theme; none hides the line.
    void setPackageProblems(const QStringList& problems);
    QLabel* packageProblemsLabel() const { return m_problemsLabel; }

    void updateForWindowActiveState();
    void updateArrows();
    // Places the parts in the strip's width.
    void layoutParts();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setMouseInside(bool inside);
    void elideProblemsLine();

    QPointer<QWidget> m_pagingView;
    QPointer<QWidget> m_pageIndicator;
    QPointer<QAbstractButton> m_leftButton;
    QPointer<QAbstractButton> m_rightButton;
    QLabel* m_problemsLabel;
    QStringList m_problems;
    bool m_canScrollLeft = false;
    bool m_canScrollRight = false;
    bool m_mouseInside = false;
};

} // namespace sm
