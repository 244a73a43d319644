#pragma once
// The system's own words for a failed call, as the program's messages say
// them: "cannot write talk.pdf: file too large", "… no space left on
// device". Safe on any thread.

#include <QString>

namespace sm {

// strerror's text for the error number, its first letter in lower case.
QString systemErrorText(int error);
// A system error's text (a Qt file error's, say) as part of a message: its
// first letter in lower case ("File too large" gives "file too large").
QString errorClause(QString text);

// From now on a file-size limit (ulimit -f) makes a write fail with "file
// too large", which the writer reports, instead of killing the process with
// SIGXFSZ. Called once at the start of each program.
void reportFileSizeLimitAsWriteErrors();

// Both paths lead (through links) to one file: the same device and inode.
// False when either cannot be looked at.
bool isSameFile(const QString& first, const QString& second);

} // namespace sm
