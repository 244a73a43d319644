#pragma once
// Where the user's custom theme packages live, and the documents for them.
// A package is a folder named "<Theme name>.smtheme" in the program's data
// folder ($XDG_DATA_HOME/Slidemill/Themes/).

#include "themes/StylesheetDocument.h"

#include <QString>

#include <vector>

namespace sm {

class ThemeManager;

namespace CustomThemePackages {

// "<data folder>/Slidemill/Themes"; the folder may not exist.
QString packagesFolder();
// A document per package folder directly inside the folder, in name order;
// none when the folder is missing. Nothing is read yet.
std::vector<StylesheetDocumentPtr> stylesheetDocumentsInFolder(const QString& folder);
// Hands the packages of packagesFolder() to the registry and builds its
// custom themes. Main thread.
void loadInstalledCustomThemes(ThemeManager& registry);

} // namespace CustomThemePackages

} // namespace sm
