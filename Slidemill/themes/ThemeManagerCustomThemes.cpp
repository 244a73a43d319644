// The registry's custom themes: rebuilt from its stylesheet documents.
#include "themes/ThemeManager.h"

#include "themes/CustomTheme.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

namespace sm {

const QString ThemeManager::ThemesChangedNotification = QStringLiteral("vov.brackenworks.slidemill.ThemesChanged");

ThemeManager::~ThemeManager()
{
    // Documents may outlive the registry; they must not call back into it.
    if (m_stylesheetDocuments)
        for (const StylesheetDocumentPtr& document : *m_stylesheetDocuments)
            if (document && document->delegate() == this)
                document->setDelegate(nullptr);
}

void ThemeManager::setStylesheetDocuments(std::vector<StylesheetDocumentPtr> documents)
{
    if (m_stylesheetDocuments)
        for (const StylesheetDocumentPtr& document : *m_stylesheetDocuments)
            if (document && document->delegate() == this)
                document->setDelegate(nullptr);
    for (const StylesheetDocumentPtr& document : documents)
        if (document)
            document->setDelegate(this);
    m_stylesheetDocuments = std::move(documents);
}

void ThemeManager::loadCustomThemes()
{
    std::vector<Theme::Ptr> themes;
    if (m_stylesheetDocuments) {
        for (const StylesheetDocumentPtr& document : *m_stylesheetDocuments) {
            if (!document)
                continue;
            StylesheetDocumentError error;
            if (!document->reload(&error))
                logError(QStringLiteral("Error: %1").arg(error.description()));
            // A failed reload may still hold the objects of an earlier one.
            if (document->stylesheet() && document->colorScheme())
                themes.push_back(std::make_shared<CustomTheme>(document->themeName(), document->stylesheet(), document->colorScheme()));
        }
    }
    m_customThemes = std::move(themes);
    NotificationCenter::defaultCenter().post(ThemesChangedNotification, this);
}

void ThemeManager::themeChanged(StylesheetDocument&)
{
    loadCustomThemes();
}

} // namespace sm
