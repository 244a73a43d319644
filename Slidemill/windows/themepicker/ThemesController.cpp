/*
 * Keeps a flat list of themes, the same themes in groups, and one selected index into the flat
 * list. readThemes() fills the lists from the registry, at construction and again on each change
 * notification; themesChanged() then finds the selected theme's new index before it emits.
 * Selecting by theme ends in setSelectedThemeIndex(), which emits only on a real change.
 */
#include "windows/themepicker/ThemesController.h"

#include "foundation/Services.h"
#include "themes/ThemeManager.h"

#include "SlidemillLib/Collections.h"

#include <QDir>
#include <QFileInfo>

namespace sm {

ThemesController::ThemesController(QObject* parent)
    : ThemesController(Services::current().themeManager(), parent)
{
}

ThemesController::ThemesController(ThemeManager& registry, QObject* parent)
    : QObject(parent)
    , m_registry(registry)
{
    readThemes();
    m_themesChangedObservation = NotificationCenter::defaultCenter().addObserver(
        ThemeManager::ThemesChangedNotification, nullptr, [this](const Notification&) { themesChanged(); });
}

ThemesController::~ThemesController() = default;

void ThemesController::readThemes()
{
    m_themes = m_registry.allThemesWithAllVariants();
    // Only neighbours are joined: identifiers A, A, B, A would give three groups, so one group per
    // theme relies on the registry's order.
    m_themeGroups = groupBy(m_themes, [](const Theme::Ptr& theme) { return theme->identifier(); });
    m_packageProblems.clear();
    // cleanPath() drops a trailing slash, which would leave the file name empty.
    // completeBaseName() cuts the last suffix only, so a folder "My.Ocean.x" is reported as
    // "My.Ocean".
    for (const ThemePackageFailure& failure : m_registry.failedCustomThemePackages())
        m_packageProblems << QStringLiteral("\u201C%1\u201D was not loaded: %2")
                                 .arg(QFileInfo(QDir::cleanPath(failure.packagePath)).completeBaseName(), failure.reason);
}

void ThemesController::setSelectedThemeIndex(std::size_t index)
{
    if (index >= m_themes.size() || index == m_selectedThemeIndex)
        return;
    m_selectedThemeIndex = index;
    emit selectedThemeChanged();
}

Theme::Ptr ThemesController::selectedTheme() const
{
    // With an empty list the index is still 0, so the bounds check is what gives null here.
    return m_selectedThemeIndex < m_themes.size() ? m_themes[m_selectedThemeIndex] : nullptr;
}

void ThemesController::selectTheme(const Theme::Ptr& theme)
{
    if (!theme)
        return;
    const Theme::Ptr selected = selectedTheme();
    // Without this check, a selection on the second of two equal themes would jump to the first.
    if (selected && selected->isEqual(*theme))
        return;
    for (std::size_t i = 0; i < m_themes.size(); ++i) {
        if (m_themes[i]->isEqual(*theme)) {
            setSelectedThemeIndex(i);
            return;
        }
    }
}

std::optional<std::size_t> ThemesController::groupIndexOfTheme(const Theme& theme) const
{
    for (std::size_t g = 0; g < m_themeGroups.size(); ++g)
        for (const Theme::Ptr& member : m_themeGroups[g])
            if (member->isEqual(theme))
                return g;
    return std::nullopt;
}

std::optional<std::size_t> ThemesController::selectedThemeGroupIndex() const
{
    const Theme::Ptr selected = selectedTheme();
    return selected ? groupIndexOfTheme(*selected) : std::nullopt;
}

void ThemesController::themesChanged()
{
    const Theme::Ptr previous = selectedTheme();
    readThemes();
    // The selection follows its theme and scheme by name: a theme added in
    // front of it must not move it to another theme, and an edited custom
    // theme stays selected.
    std::size_t index = 0;
    if (previous) {
        const QString scheme = previous->variant() ? previous->variant()->identifier() : QString();
        // With the selected theme at index 2 and two entries added in front, the match is found at
        // 4; without a match the index stays 0.
        for (std::size_t i = 0; i < m_themes.size(); ++i) {
            const QString candidate = m_themes[i]->variant() ? m_themes[i]->variant()->identifier() : QString();
            if (m_themes[i]->identifier() == previous->identifier() && candidate == scheme) {
                index = i;
                break;
            }
        }
    }
    // Set directly, since setSelectedThemeIndex() would return without a signal when the index is
    // unchanged, even though the theme object there may be new.
    m_selectedThemeIndex = index;
    emit themeListChanged();
    emit selectedThemeChanged();
}

} // namespace sm
