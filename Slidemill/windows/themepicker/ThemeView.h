#pragma once
// One theme tile of the theme picker: the theme's picture inside a focus
// frame (shown while the tile holds the selected theme), its name, and a
// swatch per colour scheme that fades in while the tile is selected.
//
// A click on the tile, or a user's click on another swatch, sends the
// tile's action (triggered); the picked scheme is selectedColorSchemeIndex.
// Setting the scheme from code sends nothing.

#include "document/ThemeThumbnailProvider.h"
#include "themes/Theme.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace sm {

class ColorSchemeSwatchesView;
class HorizontalSelectionView;
class TextField;
class ThemeThumbnailFocusView;
class ThemeThumbnailView;

using ThemeThumbnailProviderSource = std::function<std::shared_ptr<ThemeThumbnailProvider>(const Theme::Ptr&)>;

class ThemeView : public QWidget {
    Q_OBJECT
public:
    // Tile geometry, in points from the tile's top left.
    static constexpr int FocusFrameHeight = 108;
    static constexpr int ThumbnailInset = 3;
    static constexpr int ThumbnailHeight = 102;

    explicit ThemeView(ThemeThumbnailProviderSource providerSource, QWidget* parent = nullptr);

    // Shows the group: the selected theme when the group holds it, else the
    // group's first scheme.
    void configureForThemes(const std::vector<Theme::Ptr>& group, const Theme::Ptr& selectedTheme);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    std::size_t selectedColorSchemeIndex() const { return m_selectedColorSchemeIndex; }
    void setSelectedColorSchemeIndex(std::size_t index);
    void setThumbnailProvider(std::shared_ptr<ThemeThumbnailProvider> provider);

    ThemeThumbnailFocusView& focusRingView() const { return *m_focusRingView; }
    ThemeThumbnailView& thumbnailView() const { return *m_thumbnailView; }
    TextField& label() const { return *m_label; }
    ColorSchemeSwatchesView& swatches() const { return *m_swatches; }
    QString accessibilityTitle() const;

signals:
    // The tile's action: clicked, or another scheme picked.
    void triggered(sm::ThemeView* tile);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setupSubviews();
    void layoutSubviews();
    void swatchActivated(HorizontalSelectionView* view);

    ThemeThumbnailProviderSource m_providerSource;
    ThemeThumbnailFocusView* m_focusRingView = nullptr;
    ThemeThumbnailView* m_thumbnailView = nullptr;
    TextField* m_label = nullptr;
    ColorSchemeSwatchesView* m_swatches = nullptr;
    Theme::Ptr m_providerTheme;
    bool m_selected = false;
    std::size_t m_selectedColorSchemeIndex = 0;
    bool m_pressed = false;
};

} // namespace sm
