/*
 * Finds the deepest folder shared by a list of paths. The paths are compared component by
 * component, so /ab and /ac share only the root, and the shared components are joined again. The
 * disk is then asked whether the result is a folder; if not, its parent is the answer.
 */
#include "SlidemillLib/Collections.h"

#include <QDir>
#include <QFileInfo>

namespace sm {

std::optional<QString> commonAncestorDirectory(const QStringList& paths)
{
    if (paths.isEmpty())
        return std::nullopt;

    const auto components = [](const QString& path) {
        // Keep the leading "/" as a component of its own, as a path splitter does.
        QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (path.startsWith(QLatin1Char('/')))
            parts.prepend(QStringLiteral("/"));
        return parts;
    };

    const QStringList first = components(paths.first());
    // The shared prefix can only shrink: /a/b/c starts with four components, and /a/b/d cuts them
    // to three, /a/b.
    qsizetype kept = first.size();
    for (qsizetype p = 1; p < paths.size(); ++p) {
        const QStringList other = components(paths[p]);
        qsizetype i = 0;
        while (i < kept && i < other.size() && other[i] == first[i])
            ++i;
        kept = i;
    }

    QString joined;
    for (qsizetype i = 0; i < kept; ++i) {
        if (i == 0 && first[0] == QLatin1String("/"))
            joined = QStringLiteral("/");
        else if (joined.isEmpty() || joined.endsWith(QLatin1Char('/')))
            joined += first[i];
        else
            joined += QLatin1Char('/') + first[i];
    }

    if (QFileInfo(joined).isDir())
        return joined;
    // Not a folder (a file, or nothing there): its parent.
    if (joined == QLatin1String("/") || joined.isEmpty())
        return joined;
    const qsizetype slash = joined.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    // The only slash is the root itself, and left(0) would lose it.
    if (slash == 0)
        return QStringLiteral("/");
    return joined.left(slash);
}

} // namespace sm
