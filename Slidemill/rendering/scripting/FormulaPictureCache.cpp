/*
 * Turns rendered-formula files into recorded pictures and keeps them in a bounded cache by key.
 * prefetch() starts reads on a pool and notes them in m_pending; picture() answers from the cache,
 * from such a read, or by reading the file itself. Pool jobs touch only their path and their
 * shared Prefetch, never the two maps, so the maps need no lock.
 */
#include "rendering/scripting/FormulaPictureCache.h"

#include "platform/Log.h"

#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>
#include <QThreadPool>

namespace sm {

FormulaPictureCache::FormulaPictureCache(qsizetype capacity)
    : m_pictures(capacity)
{
}

std::shared_ptr<const FormulaPicture> FormulaPictureCache::pictureOfFormula(const RenderedFormula& formula)
{
    if (formula.size.isEmpty())
        return nullptr;
    QSvgRenderer renderer(formula.svg);
    if (!renderer.isValid())
        return nullptr;
    // The renderer scales the viewBox into the rectangle, whatever lengths
    // the root states in ex.
    QPicture picture;
    {
        // The inner scope ends the painter, and with it the recording, before the picture is moved
        // away.
        QPainter painter(&picture);
        renderer.render(&painter, QRectF(QPointF(), formula.size));
    }
    auto result = std::make_shared<FormulaPicture>();
    result->image = Image(formula.size);
    ImageRepresentation representation;
    representation.picture = std::move(picture);
    representation.size = formula.size;
    result->image.addRepresentation(std::move(representation));
    result->verticalOffset = formula.verticalOffset;
    return result;
}

FormulaPictureCache::Read FormulaPictureCache::read(const QString& path)
{
    Read result;
    const std::optional<RenderedFormula> formula = RenderedFormula::readFromFile(path);
    result.formula = formula.has_value();
    if (formula)
        result.picture = pictureOfFormula(*formula);
    return result;
}

std::shared_ptr<const FormulaPicture> FormulaPictureCache::picture(const QString& key, const QString& path)
{
    if (const auto* found = m_pictures.object(key))
        return *found;
    Read formula;
    const auto pending = m_pending.constFind(key);
    // exchange(true) returns the old value. If it was true, a pool job has begun and get() waits
    // for its result. If it was false, this call claims the read and the job will skip it, so a
    // busy pool can't hold up drawing. A pending read of another path is ignored.
    if (pending != m_pending.constEnd() && pending->path == path && pending->prefetch->claimed.exchange(true))
        formula = pending->read.get();
    else
        formula = read(path);
    m_pending.remove(key);
    if (!formula.formula) {
        logWarning(QStringLiteral("Formulas: %1 holds no rendered formula").arg(path));
        return nullptr;
    }
    if (!formula.picture) {
        logWarning(QStringLiteral("Formulas: the SVG in %1 does not parse").arg(path));
        return nullptr;
    }
    // The cache owns this heap-allocated pointer and may delete it on eviction; callers hold their
    // own shared copy of the picture.
    m_pictures.insert(key, new std::shared_ptr<const FormulaPicture>(formula.picture));
    return formula.picture;
}

void FormulaPictureCache::prefetch(const std::vector<std::pair<QString, QString>>& keysAndPaths, QThreadPool& pool)
{
    for (const auto& [key, path] : keysAndPaths) {
        // Keys already cached or pending are skipped, so a repeated prefetch starts no second
        // read.
        if (m_pictures.contains(key) || m_pending.contains(key))
            continue;
        auto prefetch = std::make_shared<Prefetch>();
        m_pending.insert(key, Pending{path, prefetch, prefetch->read.get_future().share()});
        // Painting on a picture is allowed on any thread; the picture is
        // handed over whole.
        pool.start([path, prefetch] {
            if (!prefetch->claimed.exchange(true))
                prefetch->read.set_value(read(path));
        });
    }
}

void FormulaPictureCache::clear()
{
    // Jobs still running keep their Prefetch alive through their own pointer, and their results
    // are dropped.
    m_pictures.clear();
    m_pending.clear();
}

} // namespace sm
