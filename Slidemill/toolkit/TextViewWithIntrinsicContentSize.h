#pragma once
// A read-only text view that reports the size of its laid-out text as its
// size hint, and can be scaled as a whole (text laid out at one size and
// shown at another). Neither editable nor selectable; no background.

#include "foundation/ContentFittingView.h"

#include <QTextDocument>
#include <QWidget>

namespace sm {

class TextViewWithIntrinsicContentSize : public QWidget, public ContentFittingView {
    Q_OBJECT
public:
    explicit TextViewWithIntrinsicContentSize(QWidget* parent = nullptr);

    // The text shown; the view owns it. Its layout width follows the view.
    QTextDocument& document() { return m_document; }

    // No size for empty bounds; otherwise the size the text takes when laid
    // out at the view's width (laid out anew on every call).
    QSize sizeHint() const override;

    double contentScale() const override;
    void setContentScale(double scale) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    mutable QTextDocument m_document;
};

} // namespace sm
