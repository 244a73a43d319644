/*
 * Places the slide area and the strip from a single number, the strip's top edge. The setter,
 * which an animation drives through the pickerTop property, and a resize run the same layout pass.
 */
#include "windows/themepicker/SlideAreaWithThemePicker.h"

#include "windows/themepicker/ThemePickerView.h"

#include <cmath>

namespace sm {

SlideAreaWithThemePicker::SlideAreaWithThemePicker(QWidget* slideArea, QWidget* picker, QWidget* parent)
    : QWidget(parent)
    , m_slideArea(slideArea)
    , m_picker(picker)
    , m_pickerTop(-double(ThemePickerView::Height))
{
    setObjectName(QStringLiteral("slideAreaWithThemePicker"));
    if (m_slideArea)
        m_slideArea->setParent(this);
    if (m_picker) {
        m_picker->setParent(this);
        m_picker->hide();
        m_picker->raise();
    }
    layoutParts();
}

double SlideAreaWithThemePicker::pickerHeight() const { return ThemePickerView::Height; }

void SlideAreaWithThemePicker::setPickerTop(double top)
{
    m_pickerTop = top;
    layoutParts();
}

void SlideAreaWithThemePicker::resizeEvent(QResizeEvent*) { layoutParts(); }

void SlideAreaWithThemePicker::layoutParts()
{
    // Rounded once for both parts, so that no gap or overlap shows while the strip slides: with a
    // strip of 218, a top of -100 puts the area at 118.
    const int top = int(std::lround(m_pickerTop));
    const int stripHeight = int(pickerHeight());
    if (m_picker)
        m_picker->setGeometry(0, top, width(), stripHeight);
    if (m_slideArea)
        m_slideArea->setGeometry(0, top + stripHeight, width(), height());
}

} // namespace sm
