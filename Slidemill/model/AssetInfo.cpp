/*
 * Builds assets identified by URL and formats. A formula has no address of its own, so its colour
 * and text are encoded into a file URL. That lets the hash tell formulas apart without reading
 * content or colour.
 */
#include "model/AssetInfo.h"

#include <QStringList>

#include <algorithm>
#include <bit>

namespace sm {

std::optional<AssetInfo> AssetInfo::assetInfoWithURL(const std::optional<QUrl>& url,
                                                     const std::optional<std::vector<AssetFormat>>& formats)
{
    // An empty format list passes; an absent one does not.
    if (!url || url->isEmpty() || !formats)
        return std::nullopt;
    return AssetInfo(*url, *formats);
}

QString formulaColorKey(const std::optional<QColor>& color)
{
    if (!color || !color->isValid())
        return QStringLiteral("none");
    // A hash of the colour could give two colours one asset; the bits of the
    // extended-range components cannot.
    float r, g, b, a;
    color->toExtendedRgb().getRgbF(&r, &g, &b, &a);
    QString key;
    for (float v : {r, g, b, a}) {
        // The two zeros compare equal but differ in their sign bit, which would otherwise give two
        // keys.
        if (v == 0.0f)
            v = 0.0f; // -0 and +0 are the same colour
        // Zero padding fixes each component at 8 digits, so 1.0 gives 3f800000 and joined
        // components cannot run into each other.
        key += QStringLiteral("%1").arg(std::bit_cast<quint32>(v), 8, 16, QLatin1Char('0'));
    }
    return key;
}

AssetInfo AssetInfo::assetInfoWithFormula(const QString& formula, const std::optional<QColor>& color)
{
    // Encoding keeps a formula's "/", "?" or "#" from being read as URL structure: "a/b" becomes
    // "a%2Fb". TolerantMode then accepts those sequences as already encoded.
    const QString name = formulaColorKey(color) + QLatin1Char('-') + QString::fromLatin1(QUrl::toPercentEncoding(formula));
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setPath(QLatin1Char('/') + name, QUrl::TolerantMode);
    AssetInfo info(url, {AssetFormat::Formula});
    info.m_content = formula;
    info.m_color = color;
    return info;
}

bool AssetInfo::isFileAsset() const
{
    // Formulas carry a file URL too, so the format has to exclude them.
    return !isWebAsset() && std::find(m_formats.begin(), m_formats.end(), AssetFormat::Formula) == m_formats.end();
}

Hash AssetInfo::hash() const
{
    return combineHash(hashValue(m_url.toString(QUrl::FullyEncoded)), hashValue(m_formats));
}

QString AssetInfo::description() const
{
    QStringList formats;
    for (AssetFormat f : m_formats)
        formats << QString::number(int(f));
    // One arg call fills all four places in a single pass, so a "%1" inside a formula stays as
    // written.
    return QStringLiteral("<AssetInfo: url=%1, formats=(%2), content=%3, color=%4>")
        .arg(m_url.toString(), formats.join(QStringLiteral(", ")),
             m_content.value_or(QStringLiteral("(null)")),
             m_color ? m_color->name(QColor::HexArgb) : QStringLiteral("(null)"));
}

} // namespace sm
