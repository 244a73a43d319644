/*
 * Keeps the built-in themes in registration order beside a table of their schemes by theme
 * identifier, and resolves descriptors against both. The registrations wait in a holder guarded by
 * a mutex until Services::themeManager() builds the shared registry from them, so
 * setSharedRegistrations() has to run before that.
 */
#include "themes/ThemeManager.h"

#include "foundation/Services.h"
#include <QtGlobal>

#include <mutex>

namespace sm {

namespace {

struct SharedRegistrations {
    std::mutex mutex;
    ThemeRegistrationList list;
    // Set once the list has been moved out. A list stored after that would reach no registry,
    // which is why setting one then aborts.
    bool taken = false;
};

SharedRegistrations& sharedRegistrations()
{
    // A function-local static is made on the first call, so the holder is ready even for a caller
    // that runs during static initialisation.
    static SharedRegistrations registrations;
    return registrations;
}

ThemeRegistrationList takeSharedRegistrations()
{
    SharedRegistrations& shared = sharedRegistrations();
    const std::lock_guard lock(shared.mutex);
    shared.taken = true;
    // The return value is built before the lock is released, so the move out of the shared list
    // still happens under the mutex.
    return std::move(shared.list);
}

} // namespace

ThemeManager& Services::themeManager()
{
    // If no registrations were set, the list taken here is empty and the registry starts without
    // themes; themeWithDescriptor() then returns null.
    return made(m_themeManager,
                [] { return std::make_shared<ThemeManager>(std::make_shared<RezovadorIdeConfiguration>(), takeSharedRegistrations()); });
}

void ThemeManager::setSharedRegistrations(ThemeRegistrationList registrations)
{
    SharedRegistrations& shared = sharedRegistrations();
    const std::lock_guard lock(shared.mutex);
    if (shared.taken)
        qFatal("ThemeManager::setSharedRegistrations called after the shared registry was made");
    shared.list = std::move(registrations);
}

ThemeManager::ThemeManager(std::shared_ptr<RezovadorIdeConfiguration> configuration, const ThemeRegistrationList& registrations)
    : m_configuration(std::move(configuration))
{
    registerThemes(registrations);
}

void ThemeManager::registerThemes(const ThemeRegistrationList& registrations)
{
    // The switch is read once: turning it over takes effect at the next launch.
    const bool calibreEnabled = m_configuration && m_configuration->calibreThemeEnabled();
    // A missing configuration counts as switched off. A theme that depends on the switch is then
    // not even made, and a null result from makeTheme() is dropped by registerTheme().
    for (const ThemeRegistration& registration : registrations)
        if (!registration.onlyWhenCalibreEnabled || calibreEnabled)
            registerTheme(registration.makeTheme());
}

void ThemeManager::registerTheme(Theme::Ptr theme)
{
    if (!theme)
        return;
    // The schemes are stored before the move, since theme is null after it.
    m_variants.insert(theme->identifier(), theme->variants());
    m_internalThemes.push_back(std::move(theme));
}

Theme::Ptr ThemeManager::themeWithIdentifier(const QString& identifier) const
{
    for (const Theme::Ptr& theme : m_internalThemes)
        if (theme->identifier() == identifier)
            return theme;
    return nullptr;
}

ThemeVariant::Ptr ThemeManager::variantClassWithIdentifier(const QString& variantIdentifier, const QString& themeIdentifier) const
{
    const auto it = m_variants.constFind(themeIdentifier);
    if (it == m_variants.constEnd())
        return nullptr;
    for (const ThemeVariant::Ptr& variant : *it)
        if (variant && variant->identifier() == variantIdentifier)
            return variant;
    return nullptr;
}

std::optional<std::vector<ThemeVariant::Ptr>> ThemeManager::allVariantsForThemeWithIdentifier(const QString& identifier) const
{
    // An unknown theme gives nullopt, a known one without schemes an empty list. A caller that
    // wants the first scheme has to test for both.
    const auto it = m_variants.constFind(identifier);
    if (it == m_variants.constEnd())
        return std::nullopt;
    return *it;
}

Theme::Ptr ThemeManager::themeWithDescriptor(const std::optional<ThemeDescriptor>& descriptor) const
{
    const auto firstVariantOf = [this](const Theme& theme) -> ThemeVariant::Ptr {
        const auto variants = allVariantsForThemeWithIdentifier(theme.identifier());
        return variants && !variants->empty() ? variants->front() : nullptr;
    };

    Theme::Ptr theme;
    ThemeVariant::Ptr variant;
    // With "work" registered, "work" and an unknown scheme keep the theme and take its first
    // scheme. An unknown theme with "scheme3" loses the scheme as well: the first registered theme
    // comes back in its own first scheme.
    if (descriptor && descriptor->name())
        theme = themeWithIdentifier(*descriptor->name());
    if (theme) {
        // A theme can only have been found through a descriptor with a name, so both are
        // dereferenced without another test.
        if (descriptor->variant())
            variant = variantClassWithIdentifier(*descriptor->variant(), *descriptor->name());
        if (!variant)
            variant = firstVariantOf(*theme);
    } else {
        if (m_internalThemes.empty())
            return nullptr;
        theme = m_internalThemes.front();
        variant = firstVariantOf(*theme);
    }
    // The registered instance itself is never handed out.
    return theme->themeWithVariant(variant);
}

std::vector<Theme::Ptr> ThemeManager::allVariationsOfTheme(const Theme& theme) const
{
    std::vector<Theme::Ptr> themes;
    if (const auto variants = allVariantsForThemeWithIdentifier(theme.identifier()))
        for (const ThemeVariant::Ptr& variant : *variants)
            themes.push_back(theme.themeWithVariant(variant));
    return themes;
}

std::vector<Theme::Ptr> ThemeManager::allThemesWithAllVariants() const
{
    // Starts from a copy, so the appending below leaves m_customThemes alone. One custom theme and
    // two built-in themes of three schemes each give 1 + 2 * 3 = 7 entries; a built-in theme
    // without schemes adds none.
    std::vector<Theme::Ptr> all = m_customThemes;
    for (const Theme::Ptr& theme : m_internalThemes) {
        std::vector<Theme::Ptr> variations = allVariationsOfTheme(*theme);
        all.insert(all.end(), variations.begin(), variations.end());
    }
    return all;
}

} // namespace sm
