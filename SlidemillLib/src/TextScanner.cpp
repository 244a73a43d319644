/*
 * Reads tokens from UTF-16 text by moving one cursor. A scan starts where afterSkip() points,
 * works on a local position and writes m_position only once the token is accepted; this is what
 * keeps a failed scan from moving the cursor, even past skipped characters. The number scans read
 * all the digits of a number that is too large and then clamp the result.
 */
#include "SlidemillLib/TextScanner.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <limits>
#include <string>

namespace sm {

namespace {
// ASCII only, unlike QChar::isDigit(), since the number scans subtract '0' or narrow the character
// to char.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
} // namespace

TextScanner::TextScanner(QString text)
    : m_text(std::move(text))
    , m_skip(&TextScanner::isWhitespaceOrNewline)
{
}

bool TextScanner::isWhitespaceOrNewline(QChar c)
{
    return c.isSpace() || c == QChar(0x85);
}

void TextScanner::setPosition(qsizetype position)
{
    m_position = std::clamp<qsizetype>(position, 0, m_text.size());
}

qsizetype TextScanner::afterSkip() const
{
    qsizetype p = m_position;
    // An empty std::function throws when called, so without a skip set the loop must not run.
    if (m_skip)
        while (p < m_text.size() && m_skip(m_text[p]))
            ++p;
    return p;
}

qsizetype TextScanner::skipSkippable()
{
    m_position = afterSkip();
    return m_position;
}

bool TextScanner::isAtEnd() const { return afterSkip() >= m_text.size(); }

std::optional<std::uint64_t> TextScanner::scanHexUnsigned()
{
    qsizetype p = afterSkip();
    const qsizetype n = m_text.size();
    // "0x" counts as a prefix only when a digit follows; "0xg" reads the 0.
    if (p + 2 < n && m_text[p] == QLatin1Char('0')
        && (m_text[p + 1] == QLatin1Char('x') || m_text[p + 1] == QLatin1Char('X'))
        && hexDigit(m_text[p + 2]) >= 0)
        p += 2;
    if (p >= n || hexDigit(m_text[p]) < 0)
        return std::nullopt;
    std::uint64_t value = 0;
    bool overflow = false;
    while (p < n && hexDigit(m_text[p]) >= 0) {
        // Once the top four bits are in use, the next shift would push them out. The remaining
        // digits are still read, so the cursor ends after the whole number.
        if (value > (std::numeric_limits<std::uint64_t>::max() >> 4))
            overflow = true;
        value = (value << 4) | std::uint64_t(hexDigit(m_text[p]));
        ++p;
    }
    m_position = p;
    return overflow ? std::numeric_limits<std::uint64_t>::max() : value;
}

std::optional<std::int64_t> TextScanner::scanInteger()
{
    qsizetype p = afterSkip();
    const qsizetype n = m_text.size();
    bool negative = false;
    if (p < n && (m_text[p] == QLatin1Char('-') || m_text[p] == QLatin1Char('+'))) {
        negative = m_text[p] == QLatin1Char('-');
        ++p;
    }
    if (p >= n || !isDigit(m_text[p]))
        return std::nullopt;
    // Accumulate as a negative number so that the 64-bit minimum fits.
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool saturated = false;
    while (p < n && isDigit(m_text[p])) {
        const int d = m_text[p].unicode() - '0';
        if (!saturated) {
            // Tells before the step whether value * 10 - d would pass the minimum. The limit is
            // -922337203685477580 for a digit up to 8 and -922337203685477579 for 9, so
            // -9223372036854775808 still fits and -9223372036854775809 saturates.
            if (value < (min + d) / 10)
                saturated = true;
            else
                value = value * 10 - d;
        }
        ++p;
    }
    m_position = p;
    if (saturated)
        return negative ? min : std::numeric_limits<std::int64_t>::max();
    // The minimum has no positive counterpart and negating it would overflow, so
    // 9223372036854775808 without a minus becomes the largest value.
    if (!negative)
        return value == min ? std::numeric_limits<std::int64_t>::max() : -value;
    return value;
}

std::optional<double> TextScanner::scanDouble()
{
    qsizetype p = afterSkip();
    const qsizetype n = m_text.size();
    std::string digits;
    if (p < n && (m_text[p] == QLatin1Char('-') || m_text[p] == QLatin1Char('+'))) {
        digits += char(m_text[p].unicode());
        ++p;
    }
    bool any = false;
    while (p < n && isDigit(m_text[p])) {
        digits += char(m_text[p++].unicode());
        any = true;
    }
    if (p < n && m_text[p] == QLatin1Char('.')) {
        qsizetype q = p + 1;
        std::string fraction = ".";
        while (q < n && isDigit(m_text[q])) {
            fraction += char(m_text[q++].unicode());
            any = true;
        }
        // A point needs a digit on at least one side: "5." and ".5" are taken whole, a lone point
        // is not.
        if (any) {
            digits += fraction;
            p = q;
        }
    }
    if (!any)
        return std::nullopt;
    if (p < n && (m_text[p] == QLatin1Char('e') || m_text[p] == QLatin1Char('E'))) {
        // q runs ahead so that an exponent without digits stays unread: "2em" gives 2 and leaves
        // the cursor at the e.
        qsizetype q = p + 1;
        // A small e whichever case was read, because the out-of-range branch searches for "e-".
        std::string exponent = "e";
        if (q < n && (m_text[q] == QLatin1Char('-') || m_text[q] == QLatin1Char('+')))
            exponent += char(m_text[q++].unicode());
        if (q < n && isDigit(m_text[q])) {
            while (q < n && isDigit(m_text[q]))
                exponent += char(m_text[q++].unicode());
            digits += exponent;
            p = q;
        }
    }
    // strtod would honour the C locale's decimal point; the classic locale of
    // an istringstream does not change with the user's settings.
    double value = 0;
    std::istringstream in(digits);
    in.imbue(std::locale::classic());
    in >> value;
    if (in.fail()) {
        // Out of range: saturate, to the largest double or, for a tiny value, to 0 (signs kept).
        const bool negative = !digits.empty() && digits[0] == '-';
        const bool tiny = digits.find("e-") != std::string::npos;
        value = tiny ? (negative ? -0.0 : 0.0)
                     : (negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max());
    }
    m_position = p;
    return value;
}

bool TextScanner::scanString(const QString& literal, Qt::CaseSensitivity cs)
{
    const qsizetype p = afterSkip();
    // mid() is cut short at the end of the text, so a literal longer than the rest compares
    // unequal. An empty literal fails instead of matching everywhere.
    if (literal.isEmpty() || QStringView(m_text).mid(p, literal.size()).compare(literal, cs) != 0)
        return false;
    m_position = p + literal.size();
    return true;
}

std::optional<QString> TextScanner::scanCharacters(const CharTest& test)
{
    // Characters of the skip set are passed over first, even those the test accepts, so the result
    // cannot begin with one.
    const qsizetype start = afterSkip();
    qsizetype p = start;
    while (p < m_text.size() && test(m_text[p]))
        ++p;
    if (p == start)
        return std::nullopt;
    m_position = p;
    return m_text.mid(start, p - start);
}

std::optional<QString> TextScanner::scanUpToCharacters(const CharTest& stop)
{
    const qsizetype start = afterSkip();
    qsizetype p = start;
    while (p < m_text.size() && !stop(m_text[p]))
        ++p;
    // With the default skip set, a stop at the semicolon in "  ;a" fails here, and the cursor
    // stays before the spaces.
    if (p == start)
        return std::nullopt;
    m_position = p;
    return m_text.mid(start, p - start);
}

std::optional<QString> TextScanner::scanUpToString(const QString& literal)
{
    const qsizetype start = afterSkip();
    // An empty literal counts as not found, so the rest of the text is read. The search begins
    // after the skipped characters, so a match that starts among them is passed over.
    qsizetype found = literal.isEmpty() ? -1 : m_text.indexOf(literal, start);
    const qsizetype end = found < 0 ? m_text.size() : found;
    if (end == start)
        return std::nullopt;
    m_position = end;
    return m_text.mid(start, end - start);
}

} // namespace sm
