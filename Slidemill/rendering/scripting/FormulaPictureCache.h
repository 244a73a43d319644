#pragma once
// Rendered formulas ready to draw: each cache file is read, its SVG parsed
// and recorded once as a vector picture, and kept in memory under its asset
// URL. Main thread.

#include "foundation/ImageExtras.h"
#include "rendering/scripting/RenderedFormula.h"

#include <QCache>
#include <QString>

#include <memory>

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
    void clear() { m_pictures.clear(); }
    qsizetype count() const { return m_pictures.count(); }

private:
    QCache<QString, std::shared_ptr<const FormulaPicture>> m_pictures;
};

} // namespace sm
