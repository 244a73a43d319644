/*
 * Tests and measures strings and builds changed copies of plain and attributed text. A character
 * set is a callable predicate, so the trimming functions take a ready-made set or a caller's own
 * lambda and ask it about one unit at a time. The tilde expansion chains both trims, then gets the
 * home folder from URLExtras and joins the rest of the path to it. The attributed-string trim
 * borrows the plain one, so both cut at the same place.
 */
#include "foundation/StringExtras.h"

#include "foundation/URLExtras.h"

#include <QStringList>

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace sm {

namespace CharacterSets {

// Tab is tested apart because Unicode files it under control characters, not under
// Separator_Space.
bool isWhitespace(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

bool isNewline(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

CharacterSet whitespace() { return isWhitespace; }
CharacterSet newline() { return isNewline; }
CharacterSet whitespaceAndNewline()
{
    return [](QChar c) { return isWhitespace(c) || isNewline(c); };
}
CharacterSet withCharactersInString(const QString& characters)
{
    // The text is captured by value, since the returned set can outlive the caller's string. An
    // empty text gives a set that matches nothing.
    return [characters](QChar c) { return characters.contains(c); };
}

} // namespace CharacterSets

namespace StringExtras {

TextRange brk_range(const QString& s) { return {0, s.size()}; }

QString brk_stringByTrimmingTrailingCharactersInSet(const QString& s, const CharacterSet& set)
{
    // One pass backwards over the units.
    const QChar* units = s.constData();
    qsizetype end = s.size();
    while (end > 0 && set(units[end - 1]))
        --end;
    return s.left(end);
}

QString brk_stringByTrimmingLeadingCharactersInSet(const QString& s, const CharacterSet& set)
{
    qsizetype start = 0;
    while (start < s.size() && set(s.at(start)))
        ++start;
    return s.mid(start);
}

QString brk_stringByRemovingPrefix(const QString& s, const QString& prefix)
{
    return s.startsWith(prefix) ? s.mid(prefix.size()) : s;
}

QString brk_stringByEscapingBrackets(const QString& s)
{
    QString result = s;
    result.replace(QLatin1Char('('), QStringLiteral("\\("));
    result.replace(QLatin1Char(')'), QStringLiteral("\\)"));
    return result;
}

QString brk_readableLocationAtPosition(const QString& s, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, s.size());
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < position; ++i) {
        const QChar c = s.at(i);
        if (!CharacterSets::isNewline(c))
            continue;
        // CR LF is one line break: the CR is counted when its LF is reached.
        if (c == QLatin1Char('\r') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('\n'))
            continue;
        ++line;
        lineStart = i + 1;
    }
    // A position between a CR and its LF is still on the CR's line.
    qsizetype column = position - lineStart + 1;
    // In "ab\r\n" position 3 is at the LF and gives column 3, the same as position 2 at the CR.
    if (position > 0 && s.at(position - 1) == QLatin1Char('\r') && position < s.size()
        && s.at(position) == QLatin1Char('\n'))
        column = position - lineStart; // the CR is not a column of its own
    return QStringLiteral("Line %1, column %2").arg(line).arg(column);
}

AttributedString brk_attributedString(const QString& s) { return AttributedString(s); }

AttributedString brk_attributedStringWithAttributes(const QString& s, const TextAttributes& attributes)
{
    return AttributedString(s, attributes);
}

QString brk_stringByExpandingTildeInPathToRealHomeDirectory(const QString& s)
{
    const QString trimmed = brk_stringByTrimmingTrailingCharactersInSet(
        brk_stringByTrimmingLeadingCharactersInSet(s, CharacterSets::whitespace()), CharacterSets::whitespace());
    if (!trimmed.startsWith(QLatin1Char('~')))
        return trimmed;
    // For "~ann/x" slash is 4, so user is "ann" and rest is "/x". With no slash everything after
    // the tilde is the name, and "~" alone gives an empty name and an empty rest.
    qsizetype slash = trimmed.indexOf(QLatin1Char('/'));
    if (slash < 0)
        slash = trimmed.size();
    const QString user = trimmed.mid(1, slash - 1);
    QString home;
    if (user.isEmpty()) {
        const auto url = URLExtras::brk_homeURLWithoutSandboxContainer();
        if (url)
            home = url->toLocalFile();
    } else {
        home = URLExtras::homeFolderOfUser(user);
    }
    if (home.isEmpty())
        return trimmed;
    // The rest brings its own slash, so one at the end of home would double it. A home of "/" is
    // kept whole for the check below.
    if (home.size() > 1 && home.endsWith(QLatin1Char('/')))
        home.chop(1);
    QString rest = trimmed.mid(slash);
    if (home == QLatin1String("/") && rest.startsWith(QLatin1Char('/')))
        return rest; // "~/x" with home "/" gives "/x", not "//x"
    return home + rest;
}

} // namespace StringExtras

namespace AttributedStringExtras {

AttributedString brk_attributedStringByTrimmingTrailingCharactersInSet(const AttributedString& s,
                                                                       const CharacterSet& set)
{
    // Only the length of the trimmed text is used: cutting the end leaves earlier indexes alone,
    // so it marks the same spot in the attributed string.
    const qsizetype keep = StringExtras::brk_stringByTrimmingTrailingCharactersInSet(s.string(), set).size();
    return s.substring({0, keep});
}

AttributedString brk_attributedStringByAddingBaseAttributes(const AttributedString& s, const TextAttributes& base)
{
    // The base must go on first, since each run's attributes are then added over it; the reverse
    // order would let the base win.
    AttributedString result(s.string(), base);
    s.enumerateRuns([&](const TextAttributes& attributes, TextRange range, bool&) {
        result.addAttributes(attributes, range);
    });
    return result;
}

double brk_maximumAttachmentHeightAboveBaselineInRange(const AttributedString& s, TextRange range)
{
    // Starting at 0 sets the floor: height 10 with offset -3 gives 7, while height 10 with offset
    // -12 gives -2 and leaves 0.
    double maximum = 0.0;
    s.enumerateAttribute(TextAttributeKey::Attachment, range, [&](const TextAttributes& attributes, TextRange, bool&) {
        if (attributes.attachment)
            maximum = std::max(maximum, attributes.attachment->cellSize().height()
                                            + attributes.attachment->cellBaselineOffset().y());
    });
    return maximum;
}

} // namespace AttributedStringExtras

namespace ParagraphStyleExtras {

TextAttributes brk_attributesWithParagraphSpacing(double spacingAfter, double spacingBefore, TextAlignment alignment)
{
    ParagraphStyle style = ParagraphStyle::defaultStyle();
    style.paragraphSpacing = spacingAfter;
    style.paragraphSpacingBefore = spacingBefore;
    style.alignment = alignment;
    TextAttributes attributes;
    attributes.paragraphStyle = style;
    attributes.font = FontDescriptor::systemFont(0.01);
    return attributes;
}

} // namespace ParagraphStyleExtras

} // namespace sm
