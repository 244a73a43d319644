#pragma once
// Qt's image reader asks every image plugin whether it reads a format before
// it tries the reader of that format, which loads all of them (a dozen
// libraries) for the first picture of a process. A PNG or JPEG file, known
// by its first bytes whatever its name, goes straight to its own reader;
// anything else is left to Qt's detection.

class QIODevice;
class QImageReader;
class QString;

namespace sm {

// Sets the reader's format from the file's first bytes when they are those
// of a PNG or JPEG file. The file is opened without waiting and only a
// regular file is looked at: a FIFO or a device is left to the reader.
void chooseReaderByContent(QImageReader& reader, const QString& path);
// The same from the first bytes of an open device, which are peeked at, not
// consumed; true when a format was chosen.
bool chooseReaderByContent(QImageReader& reader, QIODevice& device);

} // namespace sm
