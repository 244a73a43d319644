#pragma once
// Every theme in every colour scheme, grouped per theme, with the one
// selected: what the theme picker offers and what a slides window keeps in
// step with its presentation's theme in both directions.
//
// The list follows the registry: when its custom themes change, the list
// is read again and the selection follows the theme it held (same theme
// identifier and scheme identifier) to its new place, or goes to the first
// theme when that theme is gone. selectedThemeChanged is emitted then too,
// since the selected object is a new one. Main thread only.

#include "platform/NotificationCenter.h"
#include "themes/Theme.h"

#include <QObject>
#include <QStringList>

#include <optional>
#include <vector>

namespace sm {

class ThemeManager;

class ThemesController : public QObject {
    Q_OBJECT
    // Both tell through one signal, as the selected theme is the element at
    // the selected index.
    Q_PROPERTY(quint64 selectedThemeIndex READ selectedThemeIndexValue WRITE setSelectedThemeIndexValue NOTIFY selectedThemeChanged)
    Q_PROPERTY(sm::Theme::Ptr selectedTheme READ selectedTheme NOTIFY selectedThemeChanged)
public:
    explicit ThemesController(QObject* parent = nullptr);
    explicit ThemesController(ThemeManager& registry, QObject* parent = nullptr);
    ~ThemesController() override;

    // Custom themes first, then the built-in ones, each in every scheme.
    const std::vector<Theme::Ptr>& themes() const { return m_themes; }
    // Runs of themes with equal identifiers: one group per theme.
    const std::vector<std::vector<Theme::Ptr>>& themeGroups() const { return m_themeGroups; }
    // Installed theme packages that gave no theme, each with its reason:
    // "“Ocean” was not loaded: Broken stylesheet file".
    const QStringList& packageProblems() const { return m_packageProblems; }

    std::size_t selectedThemeIndex() const { return m_selectedThemeIndex; }
    // An index past the list is ignored.
    void setSelectedThemeIndex(std::size_t index);
    // Null only when there are no themes at all.
    Theme::Ptr selectedTheme() const;

    // Selects the first theme equal to the given one (Theme::isEqual);
    // nothing when the selection is equal already or no theme is.
    void selectTheme(const Theme::Ptr& theme);
    // The first group holding a theme equal to the given one.
    std::optional<std::size_t> groupIndexOfTheme(const Theme& theme) const;
    std::optional<std::size_t> selectedThemeGroupIndex() const;

    // Reads the list again (on every change of the custom themes).
    void themesChanged();

signals:
    void selectedThemeChanged();
    // The lists were read again; selectedThemeChanged follows.
    void themeListChanged();

private:
    quint64 selectedThemeIndexValue() const { return m_selectedThemeIndex; }
    void setSelectedThemeIndexValue(quint64 index) { setSelectedThemeIndex(std::size_t(index)); }
    void readThemes();

    ThemeManager& m_registry;
    std::vector<Theme::Ptr> m_themes;
    std::vector<std::vector<Theme::Ptr>> m_themeGroups;
    QStringList m_packageProblems;
    std::size_t m_selectedThemeIndex = 0;
    Observation m_themesChangedObservation;
};

} // namespace sm
