#include "rendering/scripting/FormulaPictureCache.h"

#include "platform/Log.h"

#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>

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

std::shared_ptr<const FormulaPicture> FormulaPictureCache::picture(const QString& key, const QString& path)
{
    if (const auto* found = m_pictures.object(key))
        return *found;
    const std::optional<RenderedFormula> formula = RenderedFormula::readFromFile(path);
    if (!formula) {
        logWarning(QStringLiteral("Formulas: %1 holds no rendered formula").arg(path));
        return nullptr;
    }
    std::shared_ptr<const FormulaPicture> result = pictureOfFormula(*formula);
    if (!result) {
        logWarning(QStringLiteral("Formulas: the SVG in %1 does not parse").arg(path));
        return nullptr;
    }
    m_pictures.insert(key, new std::shared_ptr<const FormulaPicture>(result));
    return result;
}

} // namespace sm
