#pragma once
// A movie's poster file: its first frame as a PNG whose text chunk
// "MovieSize" ("WIDTHxHEIGHT") records the movie's natural size, so that a
// slide can be laid out from the poster alone without opening the movie.

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace sm {

inline const QString MovieSizeTextKey = QStringLiteral("MovieSize");

struct MoviePoster {
    QImage image;
    // The natural size of the movie; the picture's own size when the file
    // does not record one.
    QSize movieSize;
};

// Writes the frame as the poster of a movie of that size, atomically: the
// file is there complete or not at all. On failure says why in `error`.
bool writeMoviePoster(const QImage& frame, QSize movieSize, const QString& path, QString* error);
// The poster at the path; nothing when it cannot be read as a picture.
std::optional<MoviePoster> readMoviePoster(const QString& path);
// "320x240" and back; an empty size for anything else.
QString movieSizeText(QSize size);
QSize movieSizeFromText(const QString& text);

} // namespace sm
