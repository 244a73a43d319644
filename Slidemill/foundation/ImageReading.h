#pragma once
// Qt's image reader asks every image plugin whether it reads a format before
// it tries the reader of that format, which loads all of them (a dozen
// libraries) for the first picture of a process. A PNG or JPEG file, known
// by its first bytes whatever its name, goes straight to its own reader;
// anything else is left to Qt's detection.

class QImageReader;
class QString;

namespace sm {

// Sets the reader's format from the file's first bytes when they are those
// of a PNG or JPEG file.
void chooseReaderByContent(QImageReader& reader, const QString& path);

} // namespace sm
