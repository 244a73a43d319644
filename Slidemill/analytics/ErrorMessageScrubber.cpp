#include "analytics/ErrorMessageScrubber.h"

#include <QRegularExpression>

namespace sm::ErrorMessageScrubber {

QString scrubbed(const QString& message)
{
    // Any scheme followed by "://", and the scheme-only forms that carry a
    // place ("file:/x", "mailto:a@b").
    static const QRegularExpression url(
        QStringLiteral(R"((?<![\w.+-])[A-Za-z][A-Za-z0-9+.-]*:/(?:[^\s"'<>]*[^\s"'<>:;,.)\]}])?|\bmailto:[^\s"'<>]+)"));
    // A path inside quotes, spaces and all.
    static const QRegularExpression quotedPath(
        QStringLiteral(R"((["'\x{201C}\x{2018}])(?:~|/)[^"'\x{201D}\x{2019}\n]*(["'\x{201D}\x{2019}]))"));
    // A bare path: "/" or "~/" at the start of a word, up to white space;
    // punctuation at its end belongs to the sentence.
    static const QRegularExpression barePath(
        QStringLiteral(R"((?<![\w.:/~<>-])~?/(?:[^\s"'<>]*[^\s"'<>:;,.)\]}])?)"));

    QString text = message;
    text.replace(url, QStringLiteral("<url>"));
    text.replace(quotedPath, QStringLiteral("\\1<path>\\2"));
    text.replace(barePath, QStringLiteral("<path>"));
    return text;
}

} // namespace sm::ErrorMessageScrubber
