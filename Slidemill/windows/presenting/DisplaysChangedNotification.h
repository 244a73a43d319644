#pragma once
// Posted on the default notification centre, with no object, when the
// number of screens changes (and once at launch, when they are first
// counted). A slides window that presents ends presenting on it: the
// screens the presentation was laid out on are no longer the ones there.

#include <QString>

namespace sm {

inline const QString DisplaysChangedNotification = QStringLiteral("zid.ozodoreduzod.DisplaysChangedNotification");

} // namespace sm
