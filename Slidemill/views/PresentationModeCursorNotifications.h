#pragma once
// Posted by presentation mode when it hides the idle mouse cursor and when
// it shows it again; the video controls follow them.

#include <QString>

namespace sm {

inline const QString PresentationModeDidHideCursor = QStringLiteral("PresentationModeDidHideCursor");
inline const QString PresentationModeDidUnhideCursor = QStringLiteral("PresentationModeDidUnhideCursor");

} // namespace sm
