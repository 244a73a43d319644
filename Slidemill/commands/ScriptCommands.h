#pragma once
// What scripts read from a talk without a running program: each slide's
// presenter notes (notes FILE) and one slide as a one-page PDF at the
// reference size with every build step shown (slide-pdf FILE N -o OUT|-).
// The talk is read as an open presentation reads it, in the theme and
// aspect ratio its metadata or attributes name; neither command writes to
// the talk. A picture or formula that is not there is drawn as a
// placeholder with a warning. Exit status: 0 done, 2 usage, 3 the talk
// cannot be read or has no such slide, 4 the output cannot be written.

#include <QStringList>

namespace sm::app {

int notesCommand(const QStringList& arguments);
int slidePdfCommand(const QStringList& arguments);

} // namespace sm::app
