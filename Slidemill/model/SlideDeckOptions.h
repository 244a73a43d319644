#pragma once
// The deck-wide settings of the metadata header: every accepted "key: value"
// line (keys lower-cased, values as written), the footer parsed as
// Markdown, and the default theme.

#include "model/SlideElement.h"
#include "model/ThemeDescriptor.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <utility>

namespace sm {

class SlideDeckOptions {
public:
    using KeyValuePairs = std::vector<std::pair<QString, QString>>;

    // The header's pairs in order; a later line for a key replaces an earlier
    // one. "footer" is parsed as a presentation text of its own with the same
    // folder URL; "theme" reads "Name, N" as the name and "schemeN".
    static SlideDeckOptions optionsWithKeyValuePairs(const KeyValuePairs& pairs, const QUrl& baseURL);

    // The first key that has a value decides: on only for exactly "true".
    bool configurationFlagValueForKeys(const QStringList& keys) const;

    const QMap<QString, QString>& configuration() const { return m_configuration; }
    const std::optional<SlideElements>& footerElements() const { return m_footerElements; }
    const std::optional<ThemeDescriptor>& defaultThemeDescriptor() const { return m_defaultThemeDescriptor; }
    void setConfiguration(QMap<QString, QString> configuration) { m_configuration = std::move(configuration); }
    void setFooterElements(std::optional<SlideElements> elements) { m_footerElements = std::move(elements); }
    void setDefaultThemeDescriptor(std::optional<ThemeDescriptor> d) { m_defaultThemeDescriptor = std::move(d); }

    // The descriptor the "theme" value names.
    static ThemeDescriptor themeDescriptorFromString(const QString& value);

private:
    QMap<QString, QString> m_configuration;
    std::optional<SlideElements> m_footerElements;
    std::optional<ThemeDescriptor> m_defaultThemeDescriptor;
};

} // namespace sm
