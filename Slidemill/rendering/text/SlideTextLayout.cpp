#include "rendering/text/SlideTextLayout.h"

#include "foundation/EmojiPresentation.h"
#include "foundation/Services.h"
#include "rendering/text/TypesettingFonts.h"
#include "themes/TextAttachments.h"

#include <QTextOption>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace sm {

namespace {

constexpr double S = TypesettingFonts::Scale;
// Qt counts a tab stop from the line's start and multiplies it by the
// device's dots per inch over 96; positions handed to it are divided back.
constexpr double TabStopFactor = 96.0 / 72.0;
// A line width that no slide reaches, for an unbounded container (Qt's
// fixed-point widths end near 33 million device units).
constexpr double UnboundedLineWidth = 4.0e6;
// Stands for an attachment while lines are broken: Qt gives the object
// replacement character no width outside a document, a no-break space takes
// whatever width its letter spacing adds.
constexpr QChar AttachmentStandIn = QChar(0x00A0);
// How much shaping the paragraphs of all layouts keep at once for drawing,
// in bytes as estimated below. Slides come and go one by one; a slide of
// thousands of texts (footnotes, table cells), of which few are drawn,
// keeps the shaping of its first ones only.
constexpr qsizetype KeptShapingBudget = 4 * 1024 * 1024;
// What Qt holds for a paragraph's shaping (measured): about 3 KB of tables and
// about fifty bytes for each character's glyphs, clusters and attributes.
constexpr qsizetype shapingBytes(qsizetype characters) { return 3072 + 48 * characters; }
std::atomic<qsizetype> keptShapingBytes{0};

bool isParagraphBreak(QChar c) { return c == QLatin1Char('\n') || c == QChar(0x2029) || c == QLatin1Char('\r'); }

bool isUnbounded(double width) { return !std::isfinite(width) || width <= 0.0 || width >= UnboundedLineWidth; }

QTextOption::TabType tabType(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Right:
        return QTextOption::RightTab;
    case TextAlignment::Center:
        return QTextOption::CenterTab;
    default:
        return QTextOption::LeftTab;
    }
}

} // namespace

struct SlideTextLayout::Paragraph {
    // The paragraph's characters without its line break.
    TextRange range;
    bool endsWithBreak = false;
    ParagraphStyle style;
    // The font of an empty paragraph's line (its break, or the text's last character).
    std::optional<FontDescriptor> emptyLineFont;
    bool hasAttachments = false;
    // The available width the attachment cells were sized for; -1 before the first.
    double formatsWidth = -1.0;
    // The estimated bytes of shaping the layout keeps, counted in the budget.
    qsizetype keptShaping = 0;
    // Whether the last layout reached the paragraph's end (the height limit
    // may stop it after any line).
    bool complete = false;
    QTextLayout layout;

    Paragraph() = default;
    Paragraph(const Paragraph&) = delete;
    Paragraph& operator=(const Paragraph&) = delete;
    ~Paragraph() { keepShaping(false); }

    // Keeps the shaping of the next layout for drawing its lines, while the
    // budget allows; Qt otherwise drops it when the layout ends and shapes
    // each line again for its glyphs, its carets and its ink.
    void keepShaping(bool wanted)
    {
        if (keptShaping > 0)
            keptShapingBytes.fetch_sub(keptShaping);
        keptShaping = 0;
        const qsizetype bytes = shapingBytes(range.length);
        if (wanted && keptShapingBytes.fetch_add(bytes) + bytes <= KeptShapingBudget)
            keptShaping = bytes;
        else if (wanted)
            keptShapingBytes.fetch_sub(bytes);
        layout.setCacheEnabled(keptShaping > 0);
    }
};

SlideTextLayout::SlideTextLayout(AttributedString text)
    : m_text(std::move(text))
{
    // Kept for the layout's life: a slide of thousands of footnotes holds
    // thousands of texts built by inserting their numbers.
    m_text.squeeze();
}

SlideTextLayout::~SlideTextLayout() = default;

void SlideTextLayout::setContainerWidth(double width)
{
    if (isUnbounded(width))
        width = UnboundedWidth;
    m_containerWidth = width;
}

void SlideTextLayout::setLineFragmentPadding(double padding)
{
    if (!std::isfinite(padding) || padding < 0.0)
        padding = 0.0;
    m_padding = padding;
}

void SlideTextLayout::setWrapsLines(bool wraps)
{
    if (wraps == m_wrapsLines)
        return;
    m_wrapsLines = wraps;
    m_valid = false;
}

const std::vector<SlideTextLayout::Line>& SlideTextLayout::lines() const
{
    layOut();
    return m_lines;
}

QSizeF SlideTextLayout::usedSize() const
{
    layOut();
    return m_usedSize;
}

double SlideTextLayout::baselineDelta() const
{
    layOut();
    return m_baselineDelta;
}

double SlideTextLayout::availableWidth(const Paragraph& paragraph, bool firstLine) const
{
    if (m_containerWidth == UnboundedWidth)
        return UnboundedWidth;
    const ParagraphStyle& style = paragraph.style;
    const double left = m_padding + (firstLine ? style.firstLineHeadIndent : style.headIndent);
    const double right = style.tailIndent > 0.0 ? m_padding + style.tailIndent : m_containerWidth - m_padding + style.tailIndent;
    return std::max(0.0, right - left);
}

QSizeF SlideTextLayout::attachmentCellSize(const TextAttachment& attachment, const Line& line) const
{
    if (const auto* rule = dynamic_cast<const HorizontalRuleAttachment*>(&attachment)) {
        const double available = availableWidth(*m_paragraphs[line.paragraph], line.lineInParagraph == 0);
        if (available == UnboundedWidth)
            return rule->cellSize();
        return rule->cellSizeForLineFragmentWidth(available + 2.0 * m_padding, m_padding);
    }
    return attachment.cellSize();
}

bool SlideTextLayout::prepareNextParagraph() const
{
    const QString& s = m_text.string();
    if (!m_paragraphs.empty() && !m_paragraphs.back()->endsWithBreak)
        return false;
    // Text that ends with a line break ends with an empty line, as tall as
    // the break's font makes it.
    const qsizetype start = m_paragraphs.empty() ? 0 : m_paragraphs.back()->range.end() + 1;
    qsizetype end = start;
    while (end < s.size() && !isParagraphBreak(s[end]))
        ++end;
    auto p = std::make_unique<Paragraph>();
    p->range = {start, end - start};
    p->endsWithBreak = end < s.size();
    const qsizetype styleIndex = std::min(start, s.size() - 1);
    const TextAttributes attributes = m_text.attributesAt(styleIndex);
    p->style = attributes.paragraphStyle.value_or(ParagraphStyle::defaultStyle());
    p->emptyLineFont = attributes.font;
    m_paragraphs.push_back(std::move(p));
    return true;
}

void SlideTextLayout::layOut() const
{
    const bool sameLimit = m_laidOutLimit == m_heightLimit || (!m_stopsShort && m_usedSize.height() <= m_heightLimit);
    if (m_valid && m_laidOutWidth == m_containerWidth && m_laidOutPadding == m_padding && sameLimit)
        return;
    m_valid = true;
    m_laidOutWidth = m_containerWidth;
    m_laidOutPadding = m_padding;
    m_laidOutLimit = m_heightLimit;
    m_stopsShort = false;
    m_lines.clear();
    m_usedSize = {};
    m_baselineDelta = 0.0;
    if (m_text.isEmpty()) {
        m_paragraphs.clear();
        return;
    }

    // Paragraphs are set up as the lines reach them: those past the limit
    // cost nothing.
    double y = 0.0;
    bool first = true;
    for (std::size_t i = 0;; ++i) {
        if (i == m_paragraphs.size() && !prepareNextParagraph())
            break;
        Paragraph& p = *m_paragraphs[i];
        if (i > 0)
            y += p.style.paragraphSpacingBefore;
        layOutParagraph(p, i, y, first);
        if (!p.complete) {
            m_stopsShort = true;
            break;
        }
        if (!p.endsWithBreak)
            break;
        if (!m_lines.empty() && m_lines.back().fragment.bottom() > m_heightLimit) {
            m_stopsShort = true;
            break;
        }
        y += p.style.paragraphSpacing;
    }

    if (!m_lines.empty()) {
        Line& last = m_lines.back();
        last.fragment.setHeight(last.fragment.height() + m_baselineDelta);
        double width = 0.0;
        for (const Line& line : m_lines)
            width = std::max(width, line.x + line.usedWidth + m_padding);
        m_usedSize = {width, last.fragment.bottom()};
    }
}

void SlideTextLayout::setHeightLimit(double limit)
{
    m_heightLimit = std::isnan(limit) ? UnboundedHeight : std::max(limit, 0.0);
}

bool SlideTextLayout::stopsShort() const
{
    layOut();
    return m_stopsShort;
}

void SlideTextLayout::releaseLines()
{
    for (const std::unique_ptr<Paragraph>& paragraph : m_paragraphs)
        if (paragraph->keptShaping > 0)
            return;
    m_valid = false;
    m_paragraphs.clear();
    m_paragraphs.shrink_to_fit();
    m_lines.clear();
    m_lines.shrink_to_fit();
}

std::size_t SlideTextLayout::preparedParagraphCount() const
{
    layOut();
    return m_paragraphs.size();
}

qsizetype SlideTextLayout::formatRangeCount() const
{
    lines();
    qsizetype count = 0;
    for (const std::unique_ptr<Paragraph>& paragraph : m_paragraphs)
        count += paragraph->layout.formats().size();
    return count;
}

void SlideTextLayout::layOutParagraph(Paragraph& p, std::size_t index, double& y, bool& first) const
{
    TypesettingFonts& fonts = Services::current().typesettingFonts();
    const ParagraphStyle& style = p.style;
    const qsizetype base = p.range.location;

    // Shaping input: built once, except that attachment cells follow the width.
    const double firstAvailable = availableWidth(p, true);
    const bool reshape = p.formatsWidth < 0.0 || (p.hasAttachments && p.formatsWidth != firstAvailable);
    if (reshape) {
        QString text = m_text.string().mid(base, p.range.length);
        QList<QTextLayout::FormatRange> formats;
        bool hasAttachments = false;
        m_text.enumerateRuns(p.range, [&](const TextAttributes& a, TextRange r, bool&) {
            const TypesettingFonts::Entry& e = fonts.entry(a.font);
            double spacing = a.kern.value_or(0.0);
            if (a.attachment) {
                hasAttachments = true;
                for (qsizetype k = r.location; k < r.end(); ++k)
                    text[k - base] = AttachmentStandIn;
                double cellWidth = a.attachment->cellSize().width();
                if (const auto* rule = dynamic_cast<const HorizontalRuleAttachment*>(a.attachment.get()))
                    cellWidth = firstAvailable == UnboundedWidth
                                    ? rule->cellSize().width()
                                    : rule->cellSizeForLineFragmentWidth(firstAvailable + 2.0 * m_padding, m_padding).width();
                spacing = cellWidth - e.noBreakSpaceAdvance;
            }
            const auto formatWithFont = [spacing](const QTextCharFormat& fontFormat) {
                QTextCharFormat format = fontFormat;
                if (spacing != 0.0) {
                    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
                    format.setFontLetterSpacing(TypesettingFonts::letterSpacingForPoints(spacing));
                }
                return format;
            };
            const QTextCharFormat format = formatWithFont(e.format);
            // What is drawn as an emoji is drawn by the emoji face first,
            // even where the run's faces have a (plain) glyph of their own.
            qsizetype from = r.location;
            const std::vector<TextRange> emoji
                = a.attachment ? std::vector<TextRange>() : EmojiPresentation::emojiRanges(QStringView(text).mid(r.location - base, r.length));
            for (const TextRange& found : emoji) {
                const qsizetype start = r.location + found.location;
                if (start > from)
                    formats.append({int(from - base), int(start - from), format});
                formats.append({int(start - base), int(found.length), formatWithFont(e.emojiFormat)});
                from = start + found.length;
            }
            if (r.end() > from)
                formats.append({int(from - base), int(r.end() - from), format});
        });
        p.hasAttachments = hasAttachments;
        p.formatsWidth = firstAvailable;
        const TypesettingFonts::Entry& layoutFont = fonts.entry(p.range.isEmpty() ? p.emptyLineFont : m_text.attributesAt(base).font);
        // A paragraph in the layout's font alone keeps no formats: a format
        // of its own costs a paragraph about as much as its text and shaping,
        // which a list or table of many short paragraphs would hold for each.
        const bool layoutFontOnly = std::all_of(formats.cbegin(), formats.cend(), [&](const QTextLayout::FormatRange& range) {
            return range.format == layoutFont.format;
        });
        if (layoutFontOnly)
            formats.clear();
        p.keepShaping(true);
        p.layout.setFont(layoutFont.font);
        p.layout.setText(text);
        p.layout.setFormats(formats);

        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(style.alignment == TextAlignment::Justified ? Qt::AlignJustify : Qt::AlignLeft);
        QList<QTextOption::Tab> tabs;
        for (const TextTab& tab : style.tabStops) {
            const double position = (tab.location - style.firstLineHeadIndent) * TabStopFactor;
            if (position > 0.0)
                tabs.append(QTextOption::Tab(position, tabType(tab.alignment)));
        }
        option.setTabs(tabs);
        if (style.defaultTabInterval > 0.0)
            option.setTabStopDistance(style.defaultTabInterval * TabStopFactor);
        p.layout.setTextOption(option);
    }

    // A paragraph that took one line and still fits on it keeps that line
    // and its shaping, which Qt would otherwise redo: only its place moves.
    // Fitting a slide lays its text out at many widths.
    const bool keepLine = p.complete && !reshape && !p.hasAttachments && style.alignment != TextAlignment::Justified && p.layout.lineCount() == 1 && (!m_wrapsLines || firstAvailable == UnboundedWidth || p.layout.lineAt(0).naturalTextWidth() <= firstAvailable * S);
    if (!keepLine)
        p.layout.beginLayout();
    int lineIndex = 0;
    bool stopped = false;
    for (;;) {
        QTextLine qtLine = keepLine ? (lineIndex == 0 ? p.layout.lineAt(0) : QTextLine()) : p.layout.createLine();
        if (!qtLine.isValid())
            break;
        const bool firstInParagraph = lineIndex == 0;
        const double available = availableWidth(p, firstInParagraph);
        if (!keepLine)
            qtLine.setLineWidth((!m_wrapsLines || available == UnboundedWidth ? UnboundedLineWidth : available) * S);

        Line line;
        line.paragraph = index;
        line.lineInParagraph = lineIndex;
        line.range = {base + qtLine.textStart(), qtLine.textLength()};
        line.usedWidth = qtLine.naturalTextWidth() / S;
        const double left = m_padding + (firstInParagraph ? style.firstLineHeadIndent : style.headIndent);
        line.x = left;
        if (available != UnboundedWidth) {
            if (style.alignment == TextAlignment::Center)
                line.x = left + (available - line.usedWidth) / 2.0;
            else if (style.alignment == TextAlignment::Right)
                line.x = left + available - line.usedWidth;
        }

        // The line's vertical metrics: its fonts (raised or lowered with
        // their runs) and its attachments' cells.
        double ascent = 0.0, descent = 0.0, leading = 0.0, fontLineHeight = 0.0, attachmentTop = 0.0;
        const auto addFont = [&](const TypesettingFonts::Entry& e, double shift) {
            ascent = std::max(ascent, e.ascent + shift);
            descent = std::max(descent, e.descent - shift);
            leading = std::max(leading, e.leading);
            fontLineHeight = std::max(fontLineHeight, e.lineHeight());
        };
        if (line.range.isEmpty()) {
            addFont(fonts.entry(p.emptyLineFont), 0.0);
        } else {
            m_text.enumerateRuns(line.range, [&](const TextAttributes& a, TextRange, bool&) {
                const double shift = a.baselineOffset.value_or(0.0);
                addFont(fonts.entry(a.font), shift);
                if (a.attachment) {
                    const QSizeF cell = attachmentCellSize(*a.attachment, line);
                    const double offset = a.attachment->cellBaselineOffset().y();
                    attachmentTop = std::max(attachmentTop, cell.height() + offset);
                    ascent = std::max(ascent, cell.height() + offset);
                    descent = std::max(descent, -offset);
                }
            });
        }
        if (p.endsWithBreak && qtLine.textStart() + qtLine.textLength() >= p.range.length)
            line.range.length += 1;

        const double natural = ascent + descent + leading;
        double height = natural;
        if (style.lineHeightMultiple > 0.0)
            height *= style.lineHeightMultiple;
        if (style.minimumLineHeight > 0.0)
            height = std::max(height, style.minimumLineHeight);
        if (style.maximumLineHeight > 0.0)
            height = std::min(height, style.maximumLineHeight);
        const double baselineFromBottom = descent + leading;

        if (first) {
            // A first line cut short at the top (a line-height multiple
            // below 1, or an attachment rising above the room left) pushes
            // the whole text down instead.
            const double m = style.lineHeightMultiple;
            const double compensation = (m > 0.0 && m < 1.0) ? (1.0 - m) * fontLineHeight : 0.0;
            const double excess = attachmentTop > 0.0 ? attachmentTop - (height - baselineFromBottom) : 0.0;
            m_baselineDelta = std::isnan(excess) ? compensation : std::max(compensation, excess);
            first = false;
        }

        const double width = m_containerWidth == UnboundedWidth ? line.x + line.usedWidth + m_padding : m_containerWidth;
        line.fragment = QRectF(0.0, y, width, height);
        line.baseline = y + height - baselineFromBottom + m_baselineDelta;
        qtLine.setPosition(QPointF(line.x * S, line.baseline * S - qtLine.ascent()));
        m_lines.push_back(line);

        y += height + style.lineSpacing;
        ++lineIndex;
        if (line.fragment.bottom() > m_heightLimit && qtLine.textStart() + qtLine.textLength() < p.range.length) {
            stopped = true;
            break;
        }
    }
    if (!keepLine)
        p.layout.endLayout();
    p.complete = !stopped;
    // The last line's spacing belongs between lines only.
    if (!p.endsWithBreak && !stopped && lineIndex > 0)
        y -= style.lineSpacing;
}

const SlideTextLayout::Line* SlideTextLayout::lineForCharacter(qsizetype index) const
{
    const auto& all = lines();
    for (const Line& line : all)
        if (line.range.contains(index))
            return &line;
    // Past the end: the last line.
    if (!all.empty() && index >= all.back().range.end())
        return &all.back();
    return nullptr;
}

double SlideTextLayout::xForCharacter(const Line& line, qsizetype index) const
{
    const Paragraph& p = *m_paragraphs[line.paragraph];
    const QTextLine qtLine = p.layout.lineAt(line.lineInParagraph);
    const qsizetype local = std::clamp(index - p.range.location, qsizetype(0), p.range.length);
    return qtLine.cursorToX(int(local)) / S;
}

qsizetype SlideTextLayout::characterAtPoint(QPointF point) const
{
    for (const Line& line : lines()) {
        if (point.y() < line.fragment.top() || point.y() >= line.fragment.bottom())
            continue;
        const Paragraph& p = *m_paragraphs[line.paragraph];
        const qsizetype end = std::min(line.range.end(), p.range.end());
        for (qsizetype i = line.range.location; i < end; ++i) {
            const double a = xForCharacter(line, i);
            const double b = xForCharacter(line, i + 1);
            if (point.x() >= std::min(a, b) && point.x() < std::max(a, b))
                return i;
        }
        return -1;
    }
    return -1;
}

std::optional<QUrl> SlideTextLayout::linkAtPoint(QPointF point) const
{
    const qsizetype index = characterAtPoint(point);
    if (index < 0)
        return std::nullopt;
    const TextAttributes attributes = m_text.attributesAt(index);
    if (attributes.isHidden() || !attributes.link)
        return std::nullopt;
    return attributes.link;
}

QList<QGlyphRun> SlideTextLayout::glyphRuns(const Line& line, TextRange range) const
{
    const Paragraph& p = *m_paragraphs[line.paragraph];
    const TextRange within = range.intersected({line.range.location, std::min(line.range.end(), p.range.end()) - line.range.location});
    if (within.isEmpty())
        return {};
    return p.layout.lineAt(line.lineInParagraph).glyphRuns(int(within.location - p.range.location), int(within.length));
}

QRectF SlideTextLayout::attachmentCell(const Line& line, qsizetype index) const
{
    const TextAttributes attributes = m_text.attributesAt(index);
    if (!attributes.attachment)
        return {};
    const QSizeF size = attachmentCellSize(*attributes.attachment, line);
    const double offset = attributes.attachment->cellBaselineOffset().y();
    return QRectF(xForCharacter(line, index), line.baseline - offset - size.height(), size.width(), size.height());
}

} // namespace sm
