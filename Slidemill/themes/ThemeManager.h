#pragma once
// The process-wide registry of themes. At its creation it registers the
// theme classes it was given in their order (the optional one only when its
// configuration switch is on) and keeps each theme's colour schemes. It
// resolves a presentation's ThemeDescriptor to a new bound theme, falling
// back to the first registered theme and scheme, and lists every theme in
// every scheme for the theme picker.
//
// Identifiers are compared exactly (case-sensitive): decks and file
// attributes supply lower-case ones. Custom themes are kept apart and are
// never found by identifier.
//
// Beside them it keeps the custom themes made from a list of stylesheet
// documents (custom theme packages), rebuilt by loadCustomThemes() and after
// every change a document sees on disk; each rebuild posts
// ThemesChangedNotification.
//
// Creation is thread-safe; every other use is on the main thread.

#include "foundation/RezovadorIdeConfiguration.h"
#include "model/ThemeDescriptor.h"
#include "themes/StylesheetDocument.h"
#include "themes/Theme.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sm {

// One built-in theme class as the registry makes it.
struct ThemeRegistration {
    std::function<Theme::Ptr()> makeTheme;
    // Registered only when the configuration's calibreThemeEnabled is on.
    bool onlyWhenCalibreEnabled = false;
};
using ThemeRegistrationList = std::vector<ThemeRegistration>;

// An installed custom theme package that gave no theme, and why.
struct ThemePackageFailure {
    QString packagePath;
    QString reason; // "Couldn't parse stylesheet: … at location Line 3, column 5"

    bool operator==(const ThemePackageFailure&) const = default;
};

class ThemeManager : public StylesheetDocumentDelegate {
public:
    // "vov.brackenworks.slidemill.ThemesChanged", posted with the registry
    // as its object after every rebuild of the custom themes.
    static const QString ThemesChangedNotification;

    // The theme classes the program's registry registers. Called once,
    // before that registry is made, by whoever starts the program; a call
    // after it exists is a programming error and aborts.
    static void setSharedRegistrations(ThemeRegistrationList registrations);

    // A registry over the given configuration and theme classes (tests hand
    // in their own until the built-in themes exist).
    ThemeManager(std::shared_ptr<RezovadorIdeConfiguration> configuration, const ThemeRegistrationList& registrations);
    ThemeManager(const ThemeManager&) = delete;
    ThemeManager& operator=(const ThemeManager&) = delete;
    ~ThemeManager() override;

    // Appends the (unbound) theme and keeps its schemes under its identifier;
    // a later theme with the same identifier replaces the scheme list.
    void registerTheme(Theme::Ptr theme);

    // The first registered theme with exactly this identifier; null for none.
    Theme::Ptr themeWithIdentifier(const QString& identifier) const;
    // The scheme of that identifier among the theme's schemes; null for none.
    ThemeVariant::Ptr variantClassWithIdentifier(const QString& variantIdentifier, const QString& themeIdentifier) const;
    std::optional<std::vector<ThemeVariant::Ptr>> allVariantsForThemeWithIdentifier(const QString& identifier) const;
    // One bound theme of the theme's class per scheme held for its
    // identifier, in this registry's order; empty when it knows none.
    std::vector<Theme::Ptr> allVariationsOfTheme(const Theme& theme) const;

    // A new theme bound to the descriptor's scheme. An unknown or absent
    // scheme gives the theme's first scheme; an unknown or absent theme the
    // first registered theme in its first scheme. Null only when no theme
    // is registered at all.
    Theme::Ptr themeWithDescriptor(const std::optional<ThemeDescriptor>& descriptor) const;

    // The registered built-in themes, unbound, in registration order.
    std::vector<Theme::Ptr> themes() const { return m_internalThemes; }
    // The custom themes, then every built-in theme in each of its schemes.
    std::vector<Theme::Ptr> allThemesWithAllVariants() const;

    const std::shared_ptr<RezovadorIdeConfiguration>& configuration() const { return m_configuration; }
    const std::vector<Theme::Ptr>& internalThemes() const { return m_internalThemes; }
    const QHash<QString, std::vector<ThemeVariant::Ptr>>& variants() const { return m_variants; }
    const std::vector<Theme::Ptr>& customThemes() const { return m_customThemes; }
    void setCustomThemes(std::vector<Theme::Ptr> themes) { m_customThemes = std::move(themes); }

    // The custom theme packages; none until set. Setting makes the registry
    // every document's delegate (ThemeManagerCustomThemes.cpp).
    const std::optional<std::vector<StylesheetDocumentPtr>>& stylesheetDocuments() const { return m_stylesheetDocuments; }
    void setStylesheetDocuments(std::vector<StylesheetDocumentPtr> documents);
    // Reloads every document and makes a custom theme of each that holds
    // both objects, in document order; then posts ThemesChangedNotification.
    // A document that gives no theme is logged with its reason and listed
    // in failedCustomThemePackages().
    void loadCustomThemes();
    // The packages the last loadCustomThemes() could make no theme of, in
    // document order.
    const std::vector<ThemePackageFailure>& failedCustomThemePackages() const { return m_failedPackages; }
    void themeChanged(StylesheetDocument& document) override;

private:
    void registerThemes(const ThemeRegistrationList& registrations);

    std::shared_ptr<RezovadorIdeConfiguration> m_configuration;
    std::vector<Theme::Ptr> m_internalThemes;
    QHash<QString, std::vector<ThemeVariant::Ptr>> m_variants;
    std::vector<Theme::Ptr> m_customThemes;
    std::vector<ThemePackageFailure> m_failedPackages;
    std::optional<std::vector<StylesheetDocumentPtr>> m_stylesheetDocuments;
};

} // namespace sm
