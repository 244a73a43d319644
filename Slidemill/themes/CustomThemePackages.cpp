/*
 * Finds the theme packages in the user's data location, makes a document for each and passes them
 * to the registry, which must hold them before it is told to load the themes.
 */
#include "themes/CustomThemePackages.h"

#include "themes/ThemeManager.h"

#include <QDir>
#include <QStandardPaths>

namespace sm::CustomThemePackages {

QString packagesFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Slidemill/Themes"));
}

std::vector<StylesheetDocumentPtr> stylesheetDocumentsInFolder(const QString& folder)
{
    std::vector<StylesheetDocumentPtr> documents;
    const QDir dir(folder);
    // Dirs leaves out plain files with the suffix, and Readable leaves out folders the user may
    // not read.
    const QStringList names =
        dir.entryList({QStringLiteral("*.smtheme")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
    for (const QString& name : names)
        documents.push_back(StylesheetDocument::create(dir.filePath(name)));
    return documents;
}

void loadInstalledCustomThemes(ThemeManager& registry)
{
    registry.setStylesheetDocuments(stylesheetDocumentsInFolder(packagesFolder()));
    registry.loadCustomThemes();
}

} // namespace sm::CustomThemePackages
