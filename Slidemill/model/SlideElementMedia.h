#pragma once
// Images, movies and online videos. The alternative text is not shown: its
// words say where the medium goes (background by default, left or right
// half, inline with the text, overlay), how it fills its frame, whether the
// theme's filter applies and how a video plays.
//
// A medium holds folder access for its file while it exists; a movie or
// online video owns the one player that every view of it shares.

#include "markdown/ImageAltTextAttributes.h"
#include "model/SlideElement.h"

#include <QSize>
#include <QUrl>

namespace sm {

class SlideElementMedia : public SlideElement {
public:
    SlideElementMedia(SlideElementType type, const QString& path, const std::optional<QString>& altText);
    ~SlideElementMedia() override;

    // The content as a URL; a file URL of it as a path when it is no URL;
    // nothing for an empty content. Made from the content when asked: a
    // deck of many pictures would otherwise hold each path again, in a URL
    // that takes more room than the path itself.
    std::optional<QUrl> URL() const;
    const ImageAltTextAttributes& attributes() const { return m_attributes; }
    bool hasExplicitSize() const { return m_attributes.scale >= 0; }
    double relativeSize() const { return hasExplicitSize() ? m_attributes.scale : 1.0; }
    // Fit for an inline medium, fill otherwise, unless the text says.
    std::int64_t fillMode() const;
    // 0 for a split medium; otherwise as written (5 when not given).
    std::uint64_t alignment() const { return m_attributes.position == 2 ? 0 : m_attributes.alignment; }
    bool forceFilter() const { return m_attributes.forceFilter; }
    bool preventFilter() const { return m_attributes.preventFilter; }

    SlideElementLayout layout() const override;
    QVariantMap statistics() const override;

    // A copy without the words "left" and "right" in its alternative text
    // (plain, case-sensitive removal), for merging a left and a right image.
    virtual SlideElementPtr elementByRemovingLeftAndRightAttributes() const = 0;

protected:
    QString altTextWithoutLeftAndRight() const;

private:
    ImageAltTextAttributes m_attributes;
};

class SlideElementImage : public SlideElementMedia {
public:
    SlideElementImage(const QString& path, const std::optional<QString>& altText)
        : SlideElementMedia(SlideElementTypeImage, path, altText)
    {
    }
    QString className() const override { return QStringLiteral("SlideElementImage"); }
    QVariantMap statistics() const override;
    QStringList warningsWithAssetProvider(const AssetProvider* provider) const override;
    std::vector<AssetInfo> assetInfosWithContext(const SlideElementRenderingContext* context) const override;
    SlideElementPtr elementByRemovingLeftAndRightAttributes() const override;
};

class SlideElementMovie : public SlideElementMedia {
public:
    SlideElementMovie(const QString& path, const std::optional<QString>& altText);
    QString className() const override { return QStringLiteral("SlideElementMovie"); }
    const std::shared_ptr<VideoPlayer>& player() const { return m_player; }
    VideoPlayerList players() const override;
    QVariantMap statistics() const override;
    QStringList warningsWithAssetProvider(const AssetProvider* provider) const override;
    std::vector<AssetInfo> assetInfosWithContext(const SlideElementRenderingContext* context) const override;
    SlideElementPtr elementByRemovingLeftAndRightAttributes() const override;

private:
    std::shared_ptr<VideoPlayer> m_player;
};

class SlideElementYouTube : public SlideElementMedia {
public:
    SlideElementYouTube(const QString& path, const std::optional<QString>& altText);
    QString className() const override { return QStringLiteral("SlideElementYouTube"); }
    const std::shared_ptr<VideoPlayer>& player() const { return m_player; }
    VideoPlayerList players() const override;
    QVariantMap statistics() const override;
    QStringList warningsWithAssetProvider(const AssetProvider* provider) const override;
    std::vector<AssetInfo> assetInfosWithContext(const SlideElementRenderingContext* context) const override;
    SlideElementPtr elementByRemovingLeftAndRightAttributes() const override;

    // The poster picture and the oEmbed description of the video; nothing
    // when the link names no valid video id.
    std::optional<QUrl> posterImageURL() const;
    std::optional<QUrl> metaInformationURL() const;
    // "width" and "height" of the cached description; an empty size when the
    // file cannot be read or holds no JSON object.
    static QSize sizeFromMetaDataAtURL(const QUrl& fileURL);

private:
    std::shared_ptr<VideoPlayer> m_player;
};

} // namespace sm
