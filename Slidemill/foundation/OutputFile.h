#pragma once
// A file the program writes for the person: an export, a slide's PDF, a
// picture. It is written under a new hidden name in the destination's folder
// and renamed onto the destination's name once complete. The rename replaces
// the directory entry itself: a symbolic link at the destination is replaced,
// never followed, so nothing is ever written to wherever someone else's link
// points. Until commit() the destination is untouched; a file that failed or
// was dropped leaves nothing behind.
//
// An existing regular file's permissions are kept; a new file gets the usual
// ones (0666 less the umask). Errors read as the system says them, in lower
// case: "file too large", "no space left on device" (Qt's own files lose
// that when a write stops part-way, so the writes here are the program's).

#include <QIODevice>
#include <QString>

#include <memory>

namespace sm {

class OutputFile {
public:
    explicit OutputFile(QString destination);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const QString& destination() const { return m_destination; }
    // Whether commit() waits for the contents to reach the disk first (it
    // does unless told otherwise: a crash then never leaves a cut-off file).
    void setSyncsToDisk(bool syncs) { m_syncsToDisk = syncs; }

    // Makes the new file beside the destination; false with errorString().
    bool open();
    // Where to write (buffered), from a successful open() until commit() or
    // discard(); a write that fails answers -1 and errorString() says why.
    QIODevice& device();
    // The hidden name the contents go to first; empty before open(). Its
    // contents are complete after flush().
    const QString& temporaryPath() const { return m_temporaryPath; }

    // Hands what is buffered to the file; false with errorString() when a
    // write has failed, now or before.
    bool flush();
    // Writes everything out to the disk and renames the file onto the
    // destination. False with errorString() when any of it failed; then the
    // new file is gone and the destination untouched.
    bool commit();
    // Removes the new file; the destination stays as it was.
    void discard();

    // Why a step or a write failed: "file too large"; empty when nothing did.
    QString errorString() const;

private:
    class Device;
    bool fail(const QString& reason);

    QString m_destination;
    QString m_temporaryPath;
    std::unique_ptr<Device> m_device;
    QString m_error;
    bool m_syncsToDisk = true;
};

} // namespace sm
