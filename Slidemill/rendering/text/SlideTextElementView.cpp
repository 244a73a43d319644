/*
 * Turns item geometry into layout settings and layout results back into item distances. Changes of
 * frame, scale or height limit end in updateTextViewScale, which divides by the magnification and
 * hands the layout its width, limit and padding. Those setters only store values; the lines are
 * rebuilt when a metric, a hit test or painting next reads them. Most metrics multiply their
 * result by the scale again, while the attachment distances stay in text units so that other
 * metrics can combine them first.
 */
#include "rendering/text/SlideTextElementView.h"

#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "platform/NotificationCenter.h"
#include "rendering/text/SlideTextDrawing.h"
#include "rendering/text/TypesettingFonts.h"

#include <QPainterPath>

#include <cmath>

namespace sm {

namespace {
// Being the largest double, it loses to any real distance in keepMinimum. It must be tested for
// before scaling, since a multiplied marker no longer equals itself.
constexpr double NoDistance = SlideTextElementView::NoDistance;

// Running minimum and maximum that take the new value over a NaN.
void keepMinimum(double& running, double value)
{
    // Every comparison with NaN is false, so a NaN running value would never be replaced without
    // the explicit test.
    if (std::isnan(running) || value < running)
        running = value;
}
void keepMaximum(double& running, double value)
{
    if (std::isnan(running) || value > running)
        running = value;
}
} // namespace

SlideTextElementView::SlideTextElementView(AttributedString text, SlideElementPtr element, QObject* slideView)
    : SlideElementView(std::move(element), slideView)
    , m_layout(std::move(text))
{
    // The base setter is named directly so that the layout is updated once, by the last line,
    // after wrapping has been decided.
    SlideElementView::setContentScale(1.0);
    // A header marked to fit and a code block are scaled to the width of
    // their lines as measured unbroken; they must be laid out unbroken too.
    const SlideElementScaling scaling = this->element() ? this->element()->scaling() : SlideElementScalingNone;
    m_layout.setWrapsLines(scaling != SlideElementScalingFitWidth && scaling != SlideElementScalingBlock);
    updateTextViewScale();
}

void SlideTextElementView::redrawRequestsHeard()
{
    // A change of the debug switch redraws every slide text someone shows.
    // Watched only then: a slide of thousands of footnotes drawn once would
    // otherwise hang a connection per text on the one settings object.
    RezovadorIdeConfiguration configuration;
    // With this view as context the connection ends when the view is destroyed. Each call adds
    // another connection, since Qt cannot detect duplicate lambdas.
    connect(&configuration.userDefaults(), &UserDefaults::valueChanged, this, [this] { emit needsDisplay(); });
}

double SlideTextElementView::textViewScale() const
{
    const double scale = slideViewScale() * contentScale();
    // Other methods divide by this value, so a zero product must not get through.
    return std::isnormal(scale) ? scale : 1.0;
}

void SlideTextElementView::setFrame(const QRectF& frame)
{
    SlideElementView::setFrame(frame);
    updateTextViewScale();
}

void SlideTextElementView::setSlideViewScale(double scale)
{
    // The base goes first because the update reads the new scale back through slideViewScale().
    SlideElementView::setSlideViewScale(scale);
    updateTextViewScale();
}

void SlideTextElementView::setContentScale(double scale)
{
    SlideElementView::setContentScale(scale);
    updateTextViewScale();
}

void SlideTextElementView::updateTextViewScale()
{
    // The text is laid out in reference units: the item's whole-unit width
    // divided by the magnification.
    const QRectF bounds = this->bounds();
    // Rounded outward: bounds from 0.3 to 200.4 count as 0 to 201, and at scale 0.5 the container
    // is 402 wide. A width of zero becomes an unbounded container in the layout.
    const double width = std::ceil(bounds.right()) - std::floor(bounds.left());
    m_layout.setContainerWidth(width / textViewScale());
    // The unlimited marker is translated rather than divided. A limit of 300 at scale 1.5 becomes
    // 200 text units.
    m_layout.setHeightLimit(m_heightLimit == UnlimitedHeight ? SlideTextLayout::UnboundedHeight : m_heightLimit / textViewScale());
    updatePadding();
}

void SlideTextElementView::setContentHeightLimit(double limit)
{
    m_heightLimit = limit;
    updateTextViewScale();
}

void SlideTextElementView::setPadding(double padding)
{
    // Padding 20 with a bearing of 2.4 is kept as 17. The bearing is measured at the present scale
    // and not subtracted afresh when the scale changes, so set the scales before the padding.
    SlideElementView::setPadding(std::floor(padding - sideBearing()));
    updatePadding();
}

void SlideTextElementView::updatePadding()
{
    // The layout raises a negative padding to zero, which happens when the side bearing exceeds
    // the padding asked for.
    m_layout.setLineFragmentPadding(padding() / textViewScale());
}

double SlideTextElementView::sideBearing() const
{
    if (text().isEmpty())
        return 0.0;
    const TextAttributes first = text().attributesAt(0);
    if (!first.font)
        return 0.0;
    return Services::current().typesettingFonts().entry(first.font).sideBearingOfM * textViewScale();
}

QSizeF SlideTextElementView::intrinsicContentSizeForContainerSize(QSizeF size) const
{
    if (text().isEmpty())
        return QSizeF(0.0, 0.0);
    const double scale = textViewScale();
    // The lines of the item's own container when they are as wide: its
    // layout serves, less the padding on both sides. The layout pass asks
    // for just that width on every try of its fitting.
    const double ownWidth = m_layout.containerWidth();
    const double ownPadding = m_layout.lineFragmentPadding();
    // The size asked for is in text units, the result in item units. A container of 400 with
    // padding 10 answers a request for 380; the tolerance absorbs rounding from the divisions by
    // the scale.
    if (ownWidth != SlideTextLayout::UnboundedWidth && std::abs(ownWidth - 2 * ownPadding - size.width()) <= 1e-9 * ownWidth) {
        const QSizeF used = m_layout.usedSize();
        return {(used.width() - 2 * ownPadding) * scale, used.height() * scale};
    }
    // Measured in a container of that size without padding; the item's own
    // container comes back at the next use.
    auto& layout = const_cast<SlideTextLayout&>(m_layout);
    const double width = layout.containerWidth();
    const double padding = layout.lineFragmentPadding();
    layout.setContainerWidth(size.width());
    layout.setLineFragmentPadding(0.0);
    // This call lays the text out for the borrowed width, clearing the line vector. Line
    // references or pointers taken from the layout earlier must not be used afterwards.
    const QSizeF used = layout.usedSize();
    layout.setContainerWidth(width);
    layout.setLineFragmentPadding(padding);
    return {used.width() * scale, used.height() * scale};
}

TextRange SlideTextElementView::firstLineRange() const
{
    const auto& lines = m_layout.lines();
    return lines.empty() ? TextRange{} : lines.front().range;
}

TextRange SlideTextElementView::lastLineRange() const
{
    if (text().isEmpty())
        return {};
    // For text ending in a line break this is the line that holds the break, not the empty line
    // after it. If the height limit stopped the layout earlier, it is the last line laid out.
    const SlideTextLayout::Line* line = m_layout.lineForCharacter(text().length() - 1);
    return line ? line->range : TextRange{};
}

void SlideTextElementView::enumerateGlyphs(const SlideTextLayout::Line& line, const GlyphVisitor& visit) const
{
    const QString& s = text().string();
    text().enumerateRuns(line.range, [&](const TextAttributes& a, TextRange range, bool&) {
        if (!a.font || a.attachment)
            return;
        for (qsizetype i = range.location; i < range.end(); ++i) {
            if (!s[i].isSpace() && s[i] != QChar(0xFFFC)) {
                visit(line, a);
                // One visit per run is enough, as its characters share their attributes. This
                // leaves the callback for this run only; the enumeration goes on.
                return;
            }
        }
    });
}

double SlideTextElementView::distanceFromTopToBaseline() const
{
    const auto& lines = m_layout.lines();
    if (lines.empty())
        return 0.0;
    double minimum = NoDistance;
    enumerateGlyphs(lines.front(), [&](const SlideTextLayout::Line& line, const TextAttributes&) {
        keepMinimum(minimum, line.baseline - line.fragment.top());
    });
    // A first line of nothing but spaces or attachments was never visited and answers 0.
    return minimum == NoDistance ? 0.0 : minimum * effectiveScale();
}

double SlideTextElementView::distanceFromTopToTextAttachment() const
{
    const auto& lines = m_layout.lines();
    if (lines.empty())
        return NoDistance;
    const SlideTextLayout::Line& line = lines.front();
    double minimum = NoDistance;
    text().enumerateRuns(line.range, [&](const TextAttributes& a, TextRange range, bool&) {
        if (a.attachment)
            keepMinimum(minimum, m_layout.attachmentCell(line, range.location).top() - line.fragment.top());
    });
    // Left unscaled because distanceFromTopToCapHeightOrAttachment compares it with unscaled
    // distances and scales the winner.
    return minimum;
}

double SlideTextElementView::distanceFromTopToCapHeightOrAttachment() const
{
    const auto& lines = m_layout.lines();
    if (lines.empty())
        return 0.0;
    double minimum = NoDistance;
    enumerateGlyphs(lines.front(), [&](const SlideTextLayout::Line& line, const TextAttributes& a) {
        const double capHeight = Services::current().typesettingFonts().entry(a.font).capHeight;
        // The highest capitals win: a baseline 24 below the top with cap height 14 gives 10.
        keepMinimum(minimum, line.baseline - line.fragment.top() - capHeight);
    });
    keepMinimum(minimum, distanceFromTopToTextAttachment());
    return minimum == NoDistance ? 0.0 : minimum * effectiveScale();
}

double SlideTextElementView::distanceFromBottomToTextAttachment() const
{
    const SlideTextLayout::Line* line = text().isEmpty() ? nullptr : m_layout.lineForCharacter(text().length() - 1);
    if (!line)
        return NoDistance;
    double distance = NoDistance;
    text().enumerateRuns(line->range, [&](const TextAttributes& a, TextRange range, bool&) {
        // A negative cell offset reaches below the baseline: offset -4 on a baseline 6 above the
        // bottom leaves 2. With several attachments the last run decides.
        if (a.attachment)
            distance = a.attachment->cellBaselineOffset().y() + line->baselineOffset();
    });
    return distance;
}

double SlideTextElementView::distanceFromBottomToBaselineOrAttachment() const
{
    const SlideTextLayout::Line* last = text().isEmpty() ? nullptr : m_layout.lineForCharacter(text().length() - 1);
    if (!last)
        return 0.0;
    // Starts at 0, not NoDistance, because no distance could exceed that marker in keepMaximum.
    double maximum = 0.0;
    enumerateGlyphs(*last, [&](const SlideTextLayout::Line& line, const TextAttributes&) {
        keepMaximum(maximum, line.baselineOffset());
    });
    keepMinimum(maximum, distanceFromBottomToTextAttachment());
    return maximum * effectiveScale();
}

double SlideTextElementView::distanceFromBottomToDescenderOrAttachment() const
{
    const SlideTextLayout::Line* last = text().isEmpty() ? nullptr : m_layout.lineForCharacter(text().length() - 1);
    if (!last)
        return 0.0;
    double maximum = 0.0;
    enumerateGlyphs(*last, [&](const SlideTextLayout::Line& line, const TextAttributes& a) {
        // The absolute value accepts a descent of either sign. A baseline 6 above the bottom with
        // descent 4 leaves 2.
        keepMaximum(maximum, line.baselineOffset() - std::abs(Services::current().typesettingFonts().entry(a.font).descent));
    });
    keepMinimum(maximum, distanceFromBottomToTextAttachment());
    return maximum * effectiveScale();
}

double SlideTextElementView::bottomUnusedSpace() const
{
    const SlideTextLayout::Line* last = text().isEmpty() ? nullptr : m_layout.lineForCharacter(text().length() - 1);
    if (!last)
        return 0.0;
    // The gap between the line's bottom and the lowest ink of its glyphs.
    double minimum = NoDistance;
    text().enumerateRuns(last->range, [&](const TextAttributes& a, TextRange range, bool&) {
        if (!a.font || a.attachment)
            return;
        for (const QGlyphRun& run : m_layout.glyphRuns(*last, range)) {
            for (const QRectF& ink : TypesettingFonts::glyphInks(run.rawFont(), run.glyphIndexes())) {
                // Ink coordinates grow downward from the baseline: ink ending 2 below a baseline
                // that is 6 above the bottom leaves 4. Blank glyphs have no ink to measure.
                if (!ink.isEmpty())
                    keepMinimum(minimum, last->baselineOffset() - ink.bottom() / TypesettingFonts::Scale);
            }
        }
    });
    keepMinimum(minimum, distanceFromBottomToTextAttachment());
    return minimum == NoDistance ? 0.0 : minimum * effectiveScale();
}

std::optional<QUrl> SlideTextElementView::linkAtPoint(QPointF point) const
{
    if (isHidden())
        return std::nullopt;
    // A point at (300, 60) with scale 1.5 is looked up at (200, 40) in the layout.
    return m_layout.linkAtPoint(point / textViewScale());
}

bool SlideTextElementView::mouseReleased(QPointF point, int clickCount) const
{
    // The second release of a double click carries a count of 2, so it does not post the link
    // again.
    if (clickCount != 1)
        return false;
    const std::optional<QUrl> link = linkAtPoint(point);
    if (!link || !link->isValid())
        return false;
    NotificationCenter::defaultCenter().post(OpenLinkNotification, slideView(),
                                             QVariantMap{{QStringLiteral("url"), QVariant::fromValue(*link)}});
    return true;
}

void SlideTextElementView::paint(QPainter& painter) const
{
    if (isHidden())
        return;
    const double scale = textViewScale();
    painter.save();
    painter.scale(scale, scale);
    if (RezovadorIdeConfiguration().debugTextFrames()) {
        // The painter is already scaled here, so the bounds are divided back to text units. The
        // frames are drawn first and lie under the text.
        const QRectF bounds = this->bounds();
        drawDebugTextFrames(painter, m_layout, QRectF(0.0, 0.0, bounds.width() / scale, bounds.height() / scale));
    }
    drawSlideText(painter, m_layout);
    painter.restore();
}

} // namespace sm
