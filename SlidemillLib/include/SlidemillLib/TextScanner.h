#pragma once
// A cursor over UTF-16 text that reads tokens one at a time. Before each
// token it skips the characters of its skip set (white space and line breaks
// unless told otherwise). A scan that fails leaves the position unchanged.
// Numbers are read without any locale: "1.5" is one and a half everywhere.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace sm {

class TextScanner {
public:
    using CharTest = std::function<bool(QChar)>;

    explicit TextScanner(QString text);

    const QString& text() const { return m_text; }
    qsizetype position() const { return m_position; }
    void setPosition(qsizetype position);
    // True when only skippable characters remain.
    bool isAtEnd() const;

    // The characters skipped before each token; nothing skips nothing.
    void setSkip(CharTest skip) { m_skip = std::move(skip); }
    static bool isWhitespaceOrNewline(QChar c);

    // Unsigned hexadecimal, with an optional 0x/0X prefix. Saturates at the
    // largest 64-bit value.
    std::optional<std::uint64_t> scanHexUnsigned();
    // Signed decimal integer with an optional sign; saturates at the 64-bit
    // limits instead of wrapping.
    std::optional<std::int64_t> scanInteger();
    // Decimal number: optional sign, digits, optional fraction, optional
    // exponent. No hexadecimal, infinity or NaN forms.
    std::optional<double> scanDouble();
    // The exact literal (case-sensitive unless told otherwise).
    bool scanString(const QString& literal, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    // One or more characters passing the test.
    std::optional<QString> scanCharacters(const CharTest& test);
    // Everything up to (not including) the first character passing the test;
    // fails when nothing was read.
    std::optional<QString> scanUpToCharacters(const CharTest& stop);
    // Everything up to (not including) the literal, or to the end; fails when
    // nothing was read.
    std::optional<QString> scanUpToString(const QString& literal);
    // Skips the skip set now; answers the new position.
    qsizetype skipSkippable();

private:
    qsizetype afterSkip() const;

    QString m_text;
    qsizetype m_position = 0;
    CharTest m_skip;
};

} // namespace sm
