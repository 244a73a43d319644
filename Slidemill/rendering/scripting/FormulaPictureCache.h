#pragma once
// Rendered formulas ready to draw: each cache file is read, its SVG parsed
// and recorded once as a vector picture, and kept in memory under its asset
// URL. Main thread; the reading and recording of formulas asked for ahead
// run on a pool.

#include "foundation/ImageExtras.h"
#include "rendering/scripting/RenderedFormula.h"

#include <QCache>
#include <QHash>
#include <QString>

#include <atomic>
#include <future>
#include <memory>
#include <utility>
#include <vector>

class QThreadPool;

namespace sm {

struct FormulaPicture {
    // The picture at the typesetting size (its size in points at 100).
    Image image;
    double verticalOffset = 0.0;
};

class FormulaPictureCache {
public:
    static constexpr qsizetype defaultCapacity = 1000;

    explicit FormulaPictureCache(qsizetype capacity = defaultCapacity);

    // The picture of the rendered formula; nothing when its SVG does not parse.
    static std::shared_ptr<const FormulaPicture> pictureOfFormula(const RenderedFormula& formula);

    // The picture kept under the key, else the one read from the file (and
    // then kept); nothing, and nothing kept, when the file does not decode.
    std::shared_ptr<const FormulaPicture> picture(const QString& key, const QString& path);
    // Reads and records each (key, file) on the pool, for picture() to take
    // when it is asked for the same key and file; a key kept or under way
    // already is left as it is.
    void prefetch(const std::vector<std::pair<QString, QString>>& keysAndPaths, QThreadPool& pool);
    void clear();
    qsizetype count() const { return m_pictures.count(); }

private:
    // What the reading of a file gave: whether it held a rendered formula,
    // and its picture when its SVG parsed.
    struct Read {
        bool formula = false;
        std::shared_ptr<const FormulaPicture> picture;
    };
    static Read read(const QString& path);
    // A reading handed to the pool. Whoever claims it first reads: a
    // formula asked for before the pool got to it (its threads busy with
    // pictures) is read at once by the one asking, not waited for.
    struct Prefetch {
        std::atomic<bool> claimed{false};
        std::promise<Read> read;
    };
    struct Pending {
        QString path;
        std::shared_ptr<Prefetch> prefetch;
        std::shared_future<Read> read;
    };

    QCache<QString, std::shared_ptr<const FormulaPicture>> m_pictures;
    QHash<QString, Pending> m_pending;
};

} // namespace sm
