// The registry's custom themes: rebuilt from its stylesheet documents.
#include "themes/ThemeManager.h"

#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "themes/CustomTheme.h"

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
    // The old documents are let go before the new ones are bound. In the reverse order a document
    // that is in both lists would end up without a delegate. Documents whose delegate is no longer
    // this registry are left as they are.
    if (m_stylesheetDocuments)
        for (const StylesheetDocumentPtr& document : *m_stylesheetDocuments)
            if (document && document->delegate() == this)
                document->setDelegate(nullptr);
    for (const StylesheetDocumentPtr& document : documents)
        if (document)
            document->setDelegate(this);
    // Storing the documents builds no themes; that waits for loadCustomThemes() or a document's
    // change callback.
    m_stylesheetDocuments = std::move(documents);
}

void ThemeManager::loadCustomThemes()
{
    // Both results are collected locally, so the members keep the previous themes and failures
    // until every document has been handled.
    std::vector<Theme::Ptr> themes;
    std::vector<ThemePackageFailure> failures;
    if (m_stylesheetDocuments) {
        for (const StylesheetDocumentPtr& document : *m_stylesheetDocuments) {
            if (!document)
                continue;
            StylesheetDocumentError error;
            const bool reloaded = document->reload(&error);
            if (!reloaded)
                logError(QStringLiteral("Theme package %1 not loaded: %2").arg(document->packagePath(), error.description()));
            // A failed reload may still hold the objects of an earlier one.
            if (document->stylesheet() && document->colorScheme()) {
                // After a failed reload, a document that still holds both objects keeps its theme:
                // the error is logged, but the package is not listed as a failure.
                themes.push_back(std::make_shared<CustomTheme>(document->themeName(), document->stylesheet(), document->colorScheme()));
                continue;
            }
            ThemePackageFailure failure{document->packagePath(), error.localizedDescription};
            // A reload that succeeded left no error text to show, so the reason is the missing
            // object instead.
            if (reloaded) {
                failure.reason = QStringLiteral("it needs both a \"stylesheet\" and a \"colorScheme\" object");
                logError(QStringLiteral("Theme package %1 not loaded: %2").arg(failure.packagePath, failure.reason));
            }
            failures.push_back(std::move(failure));
        }
    }
    m_customThemes = std::move(themes);
    m_failedPackages = std::move(failures);
    // Posted after both members are replaced, so an observer that reads them sees the new state.
    NotificationCenter::defaultCenter().post(ThemesChangedNotification, this);
}

void ThemeManager::themeChanged(StylesheetDocument&)
{
    // One changed document reloads them all, which keeps the custom themes in document order.
    loadCustomThemes();
}

} // namespace sm
