#pragma once
// How usage events describe a presentation, a presentation-mode run and an
// export type.

#include "foundation/ExportType.h"
#include "foundation/PresentationMode.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace sm {

class AnalyticsPresentation;

class PresentationAnalyticsFactory {
public:
    // {"theme", "aspectRatio", "identifier"}.
    QVariantMap analyticsInfoFromPresentation(const AnalyticsPresentation& presentation) const;
    // {"name", "variant"}, or {} when the theme or its scheme is missing.
    QVariantMap themeAnalyticsFromPresentation(const AnalyticsPresentation& presentation) const;
    // "16by9" for 0, "4by3" for any other value.
    QString aspectRatioFromPresentation(const AnalyticsPresentation& presentation) const;
    // {"presentation": description, "rehearsal": 1 when rehearsing, else 0}.
    QVariantMap presentationPropertiesFromPresentation(const AnalyticsPresentation& presentation, PresentationMode mode) const;
    // 0 "pdf", 1 "compressedPdf", 2 "jpeg", 3 "png", any other "".
    QString exportTypeStringFromExportType(ExportType exportType) const;
    // The identifier stored with the file, or "unknown".
    QString identifierForFile(const QUrl& fileURL) const;
};

} // namespace sm
