#pragma once
// The item that shows every element that is neither a table nor a group of
// pictures: its text is laid out once at the reference size and drawn
// magnified by the slide view's scale times the item's content scale, so
// one layout serves thumbnails, the screen and PDF pages.
//
// Besides painting it reports the size of its text for a container size,
// the left side bearing of its first glyph, and the vertical metrics of its
// first and last line (see the metric hooks of SlideElementView). A single
// click on a visible link posts "OpenLinkNotification" with the owning slide
// view as the object and {"url": QUrl}.

#include "rendering/items/SlideElementView.h"
#include "rendering/text/SlideTextLayout.h"

#include <functional>
#include <limits>

namespace sm {

inline const QString OpenLinkNotification = QStringLiteral("OpenLinkNotification");

class SlideTextElementView : public SlideElementView {
    Q_OBJECT
public:
    static constexpr double NoDistance = std::numeric_limits<double>::max();

    SlideTextElementView(AttributedString text, SlideElementPtr element, QObject* slideView);

    const AttributedString& text() const { return m_layout.text(); }
    const SlideTextLayout& textLayout() const { return m_layout; }
    const AttributedString* shownText() const override { return &m_layout.text(); }

    // The slide view's scale times the content scale; 1 when that product
    // is zero, subnormal, infinite or not a number.
    double textViewScale() const;
    double effectiveScale() const override { return textViewScale(); }

    void setFrame(const QRectF& frame) override;
    void setSlideViewScale(double scale) override;
    void setContentScale(double scale) override;
    // Keeps the padding less the side bearing, in whole units, so that the
    // first glyph's ink, not its origin, lines up with the padding.
    void setPadding(double padding) override;
    double sideBearing() const override;

    QSizeF intrinsicContentSizeForContainerSize(QSizeF size) const override;
    // Lines are laid out only until one ends below the limit.
    void setContentHeightLimit(double limit) override;
    bool contentStopsShort() const override { return m_layout.stopsShort(); }

    // The characters of the first line and of the line holding the last
    // character; empty for empty text.
    TextRange firstLineRange() const;
    TextRange lastLineRange() const;

    double distanceFromTopToCapHeightOrAttachment() const override;
    // In text units; NoDistance when the line has no attachment.
    double distanceFromTopToTextAttachment() const override;
    double distanceFromTopToBaseline() const override;
    double distanceFromBottomToBaselineOrAttachment() const override;
    double distanceFromBottomToDescenderOrAttachment() const override;
    double bottomUnusedSpace() const override;
    // In text units; NoDistance when the last line has no attachment.
    double distanceFromBottomToTextAttachment() const;

    // The link of the visible text under the point (item coordinates).
    std::optional<QUrl> linkAtPoint(QPointF point) const;
    // Whether the item takes a click at the point: only on a link.
    bool hitTest(QPointF point) const { return linkAtPoint(point).has_value(); }
    // A released mouse button: a single click on a link posts the
    // notification; answers whether it did.
    bool mouseReleased(QPointF point, int clickCount) const;

    void paint(QPainter& painter) const override;

protected:
    void redrawRequestsHeard() override;

private:
    // The glyphs a metric counts: not white space, not an attachment, with a font.
    using GlyphVisitor = std::function<void(const SlideTextLayout::Line& line, const TextAttributes& attributes)>;
    void enumerateGlyphs(const SlideTextLayout::Line& line, const GlyphVisitor& visit) const;
    void updateTextViewScale();
    void updatePadding();

    SlideTextLayout m_layout;
    double m_heightLimit = UnlimitedHeight;
};

} // namespace sm
