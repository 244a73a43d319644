/*
 * Turns an optional theme argument into a bound theme. Without an argument the deck's own
 * descriptor goes to the registry, an existing folder is loaded as a theme package, and anything
 * else is looked up as a built-in name with an optional scheme after a colon. The package and name
 * lookups report a failure by writing a message through the error pointer and returning null, so
 * that pointer has to be valid.
 */
#include "themes/ThemeArgument.h"

#include "foundation/Services.h"
#include "model/ThemeDescriptor.h"
#include "themes/CustomTheme.h"
#include "themes/StylesheetDocument.h"
#include "themes/ThemeManager.h"

#include <QFileInfo>

namespace sm {

namespace {

Theme::Ptr themeFromPackage(const QString& path, QString* error)
{
    const auto document = StylesheetDocument::create(QFileInfo(path).absoluteFilePath());
    StylesheetDocumentError failure;
    if (!document->reload(&failure)) {
        *error = QStringLiteral("cannot load the theme package %1: %2").arg(path, failure.localizedDescription);
        return nullptr;
    }
    if (!document->stylesheet() || !document->colorScheme()) {
        *error = QStringLiteral("the theme package %1 needs both a \"stylesheet\" and a \"colorScheme\" object").arg(path);
        return nullptr;
    }
    const auto theme = std::make_shared<CustomTheme>(document->themeName(), document->stylesheet(), document->colorScheme());
    const auto variants = theme->variants();
    // The theme is bound to the package's first variant; a package theme without variants is bound
    // to null.
    return theme->themeWithVariant(variants.empty() ? nullptr : variants.front());
}

Theme::Ptr builtInTheme(const QString& argument, QString* error)
{
    const ThemeManager& registry = Services::current().themeManager();
    // Identifiers are the lower-cased names: "Simple", "SIMPLE" and
    // "simple" name one theme, "Scheme2" and "scheme2" one scheme.
    const QString lowered = argument.toLower();
    // The last colon splits the argument: "work:scheme3" gives "work" and "scheme3". "work:" gives
    // an empty scheme name, which is still looked up and does not count as absent.
    const qsizetype colon = lowered.lastIndexOf(QLatin1Char(':'));
    const QString themeName = colon < 0 ? lowered : lowered.left(colon);
    const std::optional<QString> schemeName = colon < 0 ? std::nullopt : std::optional<QString>(lowered.mid(colon + 1));
    // Theme and scheme are both checked before the descriptor is resolved, because
    // themeWithDescriptor() answers an unknown name with a fallback and not with an error.
    if (!registry.themeWithIdentifier(themeName)) {
        QStringList names;
        for (const auto& theme : registry.themes())
            names << theme->identifier();
        *error = QStringLiteral("unknown theme \"%1\"; the themes are: %2").arg(themeName, names.join(QStringLiteral(", ")));
        return nullptr;
    }
    if (schemeName && !registry.variantClassWithIdentifier(*schemeName, themeName)) {
        QStringList names;
        for (const auto& variant : registry.allVariantsForThemeWithIdentifier(themeName).value_or(std::vector<ThemeVariant::Ptr>{}))
            names << variant->identifier();
        *error = QStringLiteral("theme \"%1\" has no scheme \"%2\"; its schemes are: %3").arg(themeName, *schemeName, names.join(QStringLiteral(", ")));
        return nullptr;
    }
    return registry.themeWithDescriptor(ThemeDescriptor(themeName, schemeName));
}

} // namespace

Theme::Ptr themeForArgument(const std::optional<QString>& name, const SlideDeck& deck, QString* error)
{
    if (!name)
        return Services::current().themeManager().themeWithDescriptor(deck.slideDeckOptions().defaultThemeDescriptor());
    // The folder test comes first, so a folder called "work" in the current directory wins over a
    // built-in theme of that name.
    if (QFileInfo(*name).isDir())
        return themeFromPackage(*name, error);
    return builtInTheme(*name, error);
}

} // namespace sm
