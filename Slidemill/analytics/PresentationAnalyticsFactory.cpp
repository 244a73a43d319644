/*
 * Translates a presentation, its mode and an export type into the strings and maps that usage
 * events carry. The map for a presentation-mode run nests the map for the presentation, which in
 * turn nests the theme map and the identifier stored with the file. Nothing is kept between calls,
 * and a missing theme or identifier becomes an empty map or a fixed word instead of an error.
 */
#include "analytics/PresentationAnalyticsFactory.h"

#include "analytics/AnalyticsPresentation.h"
#include "foundation/PresentationFileAttributes.h"

namespace sm {

QVariantMap PresentationAnalyticsFactory::analyticsInfoFromPresentation(const AnalyticsPresentation& presentation) const
{
    return {
        {QStringLiteral("theme"), themeAnalyticsFromPresentation(presentation)},
        {QStringLiteral("aspectRatio"), aspectRatioFromPresentation(presentation)},
        {QStringLiteral("identifier"), identifierForFile(presentation.analyticsFileURL())},
    };
}

QVariantMap PresentationAnalyticsFactory::themeAnalyticsFromPresentation(const AnalyticsPresentation& presentation) const
{
    const auto theme = presentation.analyticsThemeIdentifier();
    const auto scheme = presentation.analyticsColorSchemeIdentifier();
    // Both or nothing: a theme without a colour scheme yields an empty map, and the "theme" key
    // then holds that empty map.
    if (!theme || !scheme)
        return {};
    return {{QStringLiteral("name"), *theme}, {QStringLiteral("variant"), *scheme}};
}

QString PresentationAnalyticsFactory::aspectRatioFromPresentation(const AnalyticsPresentation& presentation) const
{
    return presentation.analyticsAspectRatio() == 0 ? QStringLiteral("16by9") : QStringLiteral("4by3");
}

QVariantMap PresentationAnalyticsFactory::presentationPropertiesFromPresentation(const AnalyticsPresentation& presentation,
                                                                                 PresentationMode mode) const
{
    return {
        {QStringLiteral("presentation"), analyticsInfoFromPresentation(presentation)},
        {QStringLiteral("rehearsal"), mode == PresentationMode::Rehearsing ? 1 : 0},
    };
}

QString PresentationAnalyticsFactory::exportTypeStringFromExportType(ExportType exportType) const
{
    switch (exportType) {
    case ExportType::PDF: return QStringLiteral("pdf");
    case ExportType::PDFWithLowQualityPhotos: return QStringLiteral("compressedPdf");
    case ExportType::JPEG: return QStringLiteral("jpeg");
    case ExportType::PNG: return QStringLiteral("png");
    }
    // Reached only by a value that no case names, such as one cast from another number.
    return QString();
}

QString PresentationAnalyticsFactory::identifierForFile(const QUrl& fileURL) const
{
    const auto identifier = SlidemillAttributes::slidemillIdentifier(fileURL);
    // A missing identifier and a stored but empty one give the same word.
    return identifier && !identifier->isEmpty() ? *identifier : QStringLiteral("unknown");
}

} // namespace sm
