#pragma once
// The picture of a theme tile. At rest it shows the theme's poster (its
// swatch colour until the poster is drawn); moving the mouse across it
// scrubs through the theme's sample pictures, each step cross-faded over
// 0.25 s, and leaving it shows the poster again.

#include "document/ThemeThumbnailProvider.h"
#include "toolkit/BackgroundViews.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

namespace sm {

class ThemeThumbnailView : public QWidget {
    Q_OBJECT
public:
    explicit ThemeThumbnailView(QWidget* parent = nullptr);
    ~ThemeThumbnailView() override;

    const std::shared_ptr<ThemeThumbnailProvider>& thumbnailProvider() const { return m_thumbnailProvider; }
    // Stores the provider and shows its poster.
    void setThumbnailProvider(std::shared_ptr<ThemeThumbnailProvider> provider);

    void showPosterThumbnail();
    // The picture for a place across the width (0 the left edge, 1 the
    // right): count equal parts, one per picture. Places outside [0, 1) are
    // taken as the nearest edge.
    static std::uint64_t thumbnailIndexForRelativePosition(double relative, int thumbnailCount);
    void showThumbnailForRelativePosition(double relative);

    // The picture shown now, and its index (none: the poster).
    QImage shownImage() const;
    std::optional<std::uint64_t> shownIndex() const { return m_shownIndex; }
    LayerContentsView* imageView() const { return m_imageView.data(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    LayerContentsView* createNewImageView();
    void posterThumbnailChanged();

    std::shared_ptr<ThemeThumbnailProvider> m_thumbnailProvider;
    QMetaObject::Connection m_posterConnection;
    QPointer<LayerContentsView> m_imageView;
    std::optional<std::uint64_t> m_shownIndex;
};

} // namespace sm
