#pragma once
// One asset a slide needs from the cache before it can be drawn: the source
// and the cache formats wanted for it. Formula assets also carry the formula
// and its colour, which the formula renderer reads; those two take no part in
// equality, since the URL already names them.

#include "model/AssetProvider.h"
#include "SlidemillLib/Hash.h"

#include <QColor>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace sm {

class AssetInfo {
public:
    AssetInfo(QUrl url, std::vector<AssetFormat> formats)
        : m_url(std::move(url))
        , m_formats(std::move(formats))
    {
    }

    // Nothing when the URL is empty or no formats are given.
    static std::optional<AssetInfo> assetInfoWithURL(const std::optional<QUrl>& url,
                                                     const std::optional<std::vector<AssetFormat>>& formats);
    // A rendered-formula asset. Its URL is a synthetic file URL that names
    // the colour (every component, alpha included) and the formula, so equal
    // pairs share one asset and different pairs never do.
    static AssetInfo assetInfoWithFormula(const QString& formula, const std::optional<QColor>& color);

    const QUrl& url() const { return m_url; }
    const std::vector<AssetFormat>& formats() const { return m_formats; }
    const std::optional<QString>& content() const { return m_content; }
    const std::optional<QColor>& color() const { return m_color; }
    void setUrl(QUrl url) { m_url = std::move(url); }
    void setFormats(std::vector<AssetFormat> formats) { m_formats = std::move(formats); }
    void setContent(std::optional<QString> content) { m_content = std::move(content); }
    void setColor(std::optional<QColor> color) { m_color = std::move(color); }

    bool isWebAsset() const { return !m_url.isEmpty() && !m_url.isLocalFile(); }
    bool isFileAsset() const;
    bool hasReadableSource() const { return isWebAsset() || isFileAsset(); }

    // The URL and formats only: the description without formula and colour.
    AssetInfo copy() const { return AssetInfo(m_url, m_formats); }

    bool operator==(const AssetInfo& other) const { return m_url == other.m_url && m_formats == other.m_formats; }
    Hash hash() const;
    QString description() const;

private:
    QUrl m_url;
    std::vector<AssetFormat> m_formats;
    std::optional<QString> m_content;
    std::optional<QColor> m_color;
};

// The synthetic file name part that keys a formula colour: the four
// components' exact bits, or "none".
QString formulaColorKey(const std::optional<QColor>& color);

} // namespace sm
