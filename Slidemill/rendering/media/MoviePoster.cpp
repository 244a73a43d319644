/*
 * Keeps a movie's size inside its poster PNG and reads both back. writeMoviePoster goes through
 * QSaveFile, which replaces the target only at commit. readMoviePoster looks up the same text key
 * and parses the same format, so the two must change together.
 */
#include "rendering/media/MoviePoster.h"

#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace sm {

QString movieSizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QSize movieSizeFromText(const QString& text)
{
    // Six digits a side keep toInt within range. "0x0" matches too, but its size is empty, so
    // readMoviePoster uses the picture's own.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,6})x(\\d{1,6})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

bool writeMoviePoster(const QImage& frame, QSize movieSize, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "png");
    writer.setText(MovieSizeTextKey, movieSizeText(movieSize));
    if (!writer.write(frame)) {
        if (error)
            *error = writer.errorString();
        // Drops the partial PNG; a poster already at the path stays.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<MoviePoster> readMoviePoster(const QString& path)
{
    QImageReader reader(path);
    const QSize recorded = movieSizeFromText(reader.text(MovieSizeTextKey));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    const QSize size = recorded.isEmpty() ? image.size() : recorded;
    return MoviePoster{std::move(image), size};
}

} // namespace sm
