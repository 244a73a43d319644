#pragma once
// What usage events read of a presentation. The analytics sit below the
// document layer, so the presentation implements this.

#include <QString>
#include <QUrl>

#include <optional>

namespace sm {

class AnalyticsPresentation {
public:
    virtual ~AnalyticsPresentation() = default;
    // The theme's identifier (a lower-cased name), nothing when none is set.
    virtual std::optional<QString> analyticsThemeIdentifier() const = 0;
    // The colour scheme's identifier, nothing when none is set.
    virtual std::optional<QString> analyticsColorSchemeIdentifier() const = 0;
    // 0 for 16:9; any other value is 4:3.
    virtual qint64 analyticsAspectRatio() const = 0;
    // The presentation's file; its stored identifier names it in events.
    virtual QUrl analyticsFileURL() const = 0;
};

} // namespace sm
