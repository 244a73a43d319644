#pragma once
// A tile of the library window: the presentation's first slide as a
// thumbnail with a soft shadow in the upper part, its file name centred
// below. A selected tile shows a blue rounded background behind its title
// and a rounded frame round its thumbnail. A thumbnail that arrives late
// fades in. In a 310 by 215 point cell the thumbnail area is 290 by 163,
// 10 points inside the cell's sides and top; a cell without a thumbnail
// shows a placeholder of the area's size in the new-deck colour.

#include "foundation/ImageExtras.h"
#include "toolkit/CollectionViewCell.h"

#include <QImage>
#include <QPointer>

class QPropertyAnimation;

namespace sm {

class TextField;

// The thumbnail, scaled into the view's bounds; its opacity fades.
class RecentCellImageView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)
public:
    explicit RecentCellImageView(QWidget* parent = nullptr);
    const Image& image() const { return m_image; }
    void setImage(const Image& image);
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image m_image;
    double m_alpha = 1.0;
};

// The blue rounded background behind a selected title.
class RecentCellTitleBackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit RecentCellTitleBackgroundView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The frame round a selected thumbnail, drawn into a picture that is made
// again only when the view's size changes.
class RecentCellSelectionOverlayView : public QWidget {
    Q_OBJECT
public:
    explicit RecentCellSelectionOverlayView(QWidget* parent = nullptr);
    // Nothing when the frame is the one it has.
    void setFrame(const QRect& frame);
    std::size_t regenerationCount() const { return m_regenerations; }
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void regenerateImage();

    QImage m_picture;
    std::size_t m_regenerations = 0;
};

class RecentCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr double margin = 10;
    static constexpr double titleArea = 32;
    static constexpr int fadeInMilliseconds = 300;

    explicit RecentCell(QWidget* parent = nullptr);

    // Null until a thumbnail or the placeholder is set.
    const Image& image() const { return m_image; }
    void setImage(const Image& image) { setImage(image, false); }
    void setImage(const Image& image, bool animated);
    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    bool showsPlaceholder() const { return m_showsPlaceholder; }

    // The thumbnail area in the cell, and the image fitted and centred in it.
    QRectF thumbnailArea() const;
    QRectF imageFrame() const;

    TextField& label() const { return *m_label; }
    RecentCellImageView& imageView() const { return *m_imageView; }
    RecentCellTitleBackgroundView& titleBackgroundView() const { return *m_titleBackgroundView; }
    RecentCellSelectionOverlayView& overlayView() const { return *m_overlayView; }
    // The rectangle the shadow is drawn round.
    const QRectF& shadowRect() const { return m_shadowRect; }

    void setSelected(bool selected) override;
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void update(bool animated);
    void layoutSubviews();
    void fillImageIfNeeded();

    Image m_image;
    QString m_title;
    bool m_showsPlaceholder = false;
    TextField* m_label;
    RecentCellImageView* m_imageView;
    RecentCellTitleBackgroundView* m_titleBackgroundView;
    RecentCellSelectionOverlayView* m_overlayView;
    QRectF m_shadowRect;
    QPointer<QPropertyAnimation> m_fade;
};

} // namespace sm
