#pragma once
// The layout of one slide element's text: Qt shapes each paragraph and
// breaks it into lines; this class places the lines as the text's paragraph
// styles ask (alignment, indents, tab stops, spacing before and after, line
// spacing, minimum and maximum line height, line-height multiple), makes room
// for attachments and raised runs, and pushes the whole text down when its
// first line would otherwise be cut (baselineDelta).
//
// The text is laid out once, in points, at the slide's reference size; every
// drawing (thumbnail, screen, PDF) scales the painter instead. Coordinates
// are the container's: origin at its top-left corner, y growing downwards.
//
// Degenerate input lays out and finishes: empty text has no lines, a width
// that is not a positive finite number counts as unbounded, and a container
// narrower than a character holds one character cluster per line.
//
// Text that is scaled to the width it measures (a header marked to fit, a
// code block) is laid out without wrapping: each of its paragraphs is one
// line whatever the container's width, which still places the line for its
// alignment. Its width was measured on one line; a break that the
// measurement did not make would move words onto a line the frame cuts off.

#include "platform/AttributedString.h"

#include <QGlyphRun>
#include <QRectF>
#include <QTextLayout>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace sm {

class SlideTextLayout {
public:
    static constexpr double UnboundedWidth = std::numeric_limits<double>::max();
    static constexpr double UnboundedHeight = std::numeric_limits<double>::max();

    struct Line {
        // The characters of the line, its paragraph's line break included
        // when it ends the paragraph.
        TextRange range;
        // The line fragment: the container's width, the line's height.
        QRectF fragment;
        // The baseline's y.
        double baseline = 0.0;
        // The x of the line's first character and the width its characters use.
        double x = 0.0;
        double usedWidth = 0.0;
        std::size_t paragraph = 0;
        int lineInParagraph = 0;

        // Distance from the fragment's bottom up to the baseline.
        double baselineOffset() const { return fragment.bottom() - baseline; }
    };

    explicit SlideTextLayout(AttributedString text = {});
    ~SlideTextLayout();
    SlideTextLayout(const SlideTextLayout&) = delete;
    SlideTextLayout& operator=(const SlideTextLayout&) = delete;

    const AttributedString& text() const { return m_text; }

    double containerWidth() const { return m_containerWidth; }
    void setContainerWidth(double width);
    // Empty space kept at each side of every line.
    double lineFragmentPadding() const { return m_padding; }
    void setLineFragmentPadding(double padding);
    // Whether paragraphs break into lines at the container's width; on by default.
    bool wrapsLines() const { return m_wrapsLines; }
    void setWrapsLines(bool wraps);
    // How far down the lines are needed (container points): once a line
    // ends below it, the lines after it are not laid out, so that a text far
    // taller than anything that shows it costs no more than what it shows.
    // Unbounded by default.
    double heightLimit() const { return m_heightLimit; }
    void setHeightLimit(double limit);
    // Whether the limit left lines of the text out: the used height is then
    // only a lower bound, and the last line is the last one laid out.
    bool stopsShort() const;

    // The lines, laid out when something changed.
    const std::vector<Line>& lines() const;
    // The width of the widest line's used part (from the container's left
    // edge) and the height from the top to the last line's bottom.
    QSizeF usedSize() const;
    // How far every baseline was pushed down to keep the first line whole.
    double baselineDelta() const;

    // Lets go of the lines and of Qt's layout of them, unless their shaping
    // is kept for drawing: whatever asks next lays the text out again, the
    // same way. A table of thousands of cells, measured long before it is
    // drawn, then holds each cell's text and measurements only.
    void releaseLines();

    // How many paragraphs are set up for shaping: only those reached by the
    // lines laid out.
    std::size_t preparedParagraphCount() const;

    // How many format ranges the paragraphs' shaping keeps, once laid out:
    // none for a paragraph set in one font, so that a long list or table
    // holds no formats for its many such paragraphs.
    qsizetype formatRangeCount() const;

    // The line that holds the character; null when none does.
    const Line* lineForCharacter(qsizetype index) const;
    // The x of the edge before the character, within its line.
    double xForCharacter(const Line& line, qsizetype index) const;
    // The character whose glyphs the point falls on (within the line's
    // height and between the character's edges); -1 beside all text.
    qsizetype characterAtPoint(QPointF point) const;
    // The link of the visible character under the point.
    std::optional<QUrl> linkAtPoint(QPointF point) const;

    // The glyphs of the characters of the range, which must lie within the
    // line, positioned in container points times TypesettingFonts::Scale.
    QList<QGlyphRun> glyphRuns(const Line& line, TextRange range) const;
    // The cell of the attachment at the character (container points).
    QRectF attachmentCell(const Line& line, qsizetype index) const;
    // The attachment's cell size as laid out in that line.
    QSizeF attachmentCellSize(const TextAttachment& attachment, const Line& line) const;

private:
    struct Paragraph;
    void layOut() const;
    // Sets up the paragraph after the last one set up; false past the text's end.
    bool prepareNextParagraph() const;
    void layOutParagraph(Paragraph& paragraph, std::size_t index, double& y, bool& first) const;
    double availableWidth(const Paragraph& paragraph, bool firstLine) const;

    AttributedString m_text;
    double m_containerWidth = UnboundedWidth;
    double m_padding = 0.0;
    bool m_wrapsLines = true;
    double m_heightLimit = UnboundedHeight;

    // Whether the lines are laid out, and for which width and padding: a
    // width changed and changed back lays nothing out again.
    mutable bool m_valid = false;
    mutable double m_laidOutWidth = UnboundedWidth;
    mutable double m_laidOutPadding = 0.0;
    mutable double m_laidOutLimit = UnboundedHeight;
    mutable bool m_stopsShort = false;
    mutable std::vector<std::unique_ptr<Paragraph>> m_paragraphs;
    mutable std::vector<Line> m_lines;
    mutable QSizeF m_usedSize;
    mutable double m_baselineDelta = 0.0;
};

} // namespace sm
