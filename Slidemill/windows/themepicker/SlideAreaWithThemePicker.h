#pragma once
// The slides window's content: the slide area (grid or preview) with the
// theme picker's 218-point strip above it. Hidden, the strip lies just
// above the top edge; shown, it lies at the top and pushes the whole slide
// area down by its height without shrinking it (the area keeps this
// view's height, its lower part cut off by the window). Geometry is set
// here by hand; pickerTop is the strip's top edge, animated by the window.

#include <QPointer>
#include <QWidget>

namespace sm {

class SlideAreaWithThemePicker : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double pickerTop READ pickerTop WRITE setPickerTop)
public:
    SlideAreaWithThemePicker(QWidget* slideArea, QWidget* picker, QWidget* parent = nullptr);

    QWidget* slideArea() const { return m_slideArea.data(); }
    QWidget* picker() const { return m_picker.data(); }
    double pickerHeight() const;

    // 0 shown, minus the strip's height hidden.
    double pickerTop() const { return m_pickerTop; }
    void setPickerTop(double top);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();

    QPointer<QWidget> m_slideArea;
    QPointer<QWidget> m_picker;
    double m_pickerTop;
};

} // namespace sm
