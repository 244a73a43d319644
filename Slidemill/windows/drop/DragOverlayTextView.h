#pragma once
// One text of the drag overlay: interface text laid out at the view's width
// and drawn centred in it, with an opacity and a scale about its centre of
// its own. Widgets have no layers to fade or scale, and an opacity effect
// nested inside the fading overlay would not paint, so the view applies
// both while it draws.

#include "toolkit/TextViewWithIntrinsicContentSize.h"

namespace sm {

class DragOverlayTextView : public TextViewWithIntrinsicContentSize {
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(double scale READ scale WRITE setScale)
public:
    explicit DragOverlayTextView(QWidget* parent = nullptr);

    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    // 1 draws the text at its size; it grows and shrinks about the centre.
    double scale() const { return m_scale; }
    void setScale(double scale);

    // The text's own size at the view's width.
    QSizeF textSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_opacity = 1.0;
    double m_scale = 1.0;
};

} // namespace sm
