#pragma once
// A node of a slide's content: an immutable value made once by a factory and
// shared as std::shared_ptr<const SlideElement>. Each element has a kind
// (a 64-bit type mask), optional children, an optional text content and an
// optional second text (image alternative text, code language). From those
// and its class every element answers where it goes on the slide (layout)
// and how it shrinks when the slide overflows (scaling).
//
// Queries that gather through the tree (players, footnote references,
// warnings, asset descriptions) ask each child in order and splice the
// answers; an element without children answers an empty list.

#include "SlidemillLib/Hash.h"
#include "model/AssetInfo.h"
#include "model/SlideDisplayMode.h"
#include "model/SlideElementType.h"
#include "platform/AttributedString.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sm {

class AssetProvider;
class SlideElementRenderingContext;
class VideoPlayer;

class SlideElement;
using SlideElementPtr = std::shared_ptr<const SlideElement>;
using SlideElements = std::vector<SlideElementPtr>;
using VideoPlayerList = std::vector<std::shared_ptr<VideoPlayer>>;

class SlideElement {
public:
    SlideElement(SlideElementType type, std::optional<SlideElements> children, std::optional<QString> content,
                 std::optional<QString> metaContent);
    virtual ~SlideElement() = default;
    SlideElement(const SlideElement&) = delete;
    SlideElement& operator=(const SlideElement&) = delete;

    SlideElementType type() const { return m_type; }
    const std::optional<SlideElements>& children() const { return m_children; }
    const std::optional<QString>& content() const { return m_content; }
    const std::optional<QString>& metaContent() const { return m_metaContent; }

    // Table cells answer their own alignment: 0 left, 1 right, 2 centre.
    virtual std::int64_t contentAlignment() const { return 0; }
    virtual SlideElementLayout layout() const { return SlideElementLayoutForeground; }
    virtual SlideElementScaling scaling() const { return SlideElementScalingDefault; }
    // True when the element starts on a line of its own.
    virtual bool blockLevelElement() const { return false; }
    // The class name, as usage statistics report it ("SlideElementParagraph").
    virtual QString className() const { return QStringLiteral("SlideElement"); }

    // Role predicates.
    bool isMediaElement() const { return (m_type & SlideElementMediaMask) != 0; }
    bool isForegroundElement() const { return (m_type & SlideElementForegroundMask) != 0 && layout() == SlideElementLayoutForeground; }
    bool isHeaderElement() const { return (m_type & SlideElementHeaderMask) != 0; }
    bool isBodyElement() const { return (m_type & SlideElementBodyMask) != 0 && layout() == SlideElementLayoutForeground; }
    bool isBackgroundElement() const { return layout() == SlideElementLayoutBackground; }
    bool isSplitElement() const { return layout() == SlideElementLayoutLeft || layout() == SlideElementLayoutRight; }
    bool isOverlay() const { return layout() == SlideElementLayoutOverlay; }
    bool isFooterElement() const { return m_type == SlideElementTypeFooter && layout() == SlideElementLayoutFooter; }
    bool isSlideNumberElement() const { return m_type == SlideElementTypeSlideNumber && layout() == SlideElementLayoutFooter; }
    bool isFootnote() const { return m_type == SlideElementTypeFootnote; }

    // Gathering queries.
    virtual VideoPlayerList players() const;
    // The footnote references among the descendants, in document order.
    virtual SlideElements footnoteReferences() const;
    virtual QStringList warningsWithAssetProvider(const AssetProvider* provider) const;
    // The base hands the context it derives for itself to its children; a
    // null context (the deck's permission check) derives nothing.
    virtual std::vector<AssetInfo> assetInfosWithContext(const SlideElementRenderingContext* context) const;

    // The element as text in the slide's styles, built through the rendering
    // context; nothing for kinds drawn otherwise (tables, media groups). Text
    // kinds hand the asset provider and display mode on to their children
    // (SlideElementAttributedString.cpp).
    virtual std::optional<AttributedString> attributedStringWithContext(const SlideElementRenderingContext& context,
                                                                        const AssetProvider* assetProvider,
                                                                        SlideDisplayMode displayMode) const;

    // Descendants whose type equals the value, a parent before its own.
    SlideElements childrenOfType(SlideElementType type) const;
    // Their contents, in the same order (absent contents skipped).
    QStringList contentOfChildrenWithType(SlideElementType type) const;

    // "element" = the class name, plus "children" when there is a children
    // list; kinds add their own keys.
    virtual QVariantMap statistics() const;

    // Every descendant, each before its own descendants; not the element
    // itself. Setting stop ends the walk.
    void deepEnumerateObjectsUsingBlock(const std::function<void(const SlideElementPtr&, bool& stop)>& block) const;

    // Same class, then type, children, content, metaContent, layout, scaling.
    bool operator==(const SlideElement& other) const;
    bool isEqualToElement(const SlideElement& other) const;
    Hash hash() const;
    QString description() const;

    // Factories, one per kind.
    static SlideElementPtr textWithString(const QString& string);
    static SlideElementPtr imageWithPath(const QString& path, const std::optional<QString>& options);
    static SlideElementPtr movieWithPath(const QString& path, const std::optional<QString>& options);
    static SlideElementPtr youTubeWithPath(const QString& path, const std::optional<QString>& options);
    // A movie when the path's extension is a movie type, else an online video
    // for a video-service link, else an image.
    static SlideElementPtr mediaElementForPath(const QString& path, const std::optional<QString>& options);
    static SlideElementPtr codeBlockWithString(const QString& code, const std::optional<QString>& language);
    static SlideElementPtr paragraphWithChildren(SlideElements children);
    // Level 1 to 5 give their own kind; every other level a level-6 header.
    static SlideElementPtr headerWithLevel(std::int64_t level, SlideElements children, bool scaleToFit);
    static SlideElementPtr emphasisWithChildren(SlideElements children);
    static SlideElementPtr strongWithChildren(SlideElements children);
    static SlideElementPtr strikethroughWithChildren(SlideElements children);
    static SlideElementPtr listWithChildren(SlideElements items);
    static SlideElementPtr listItemWithChildren(SlideElements children, bool ordered);
    static SlideElementPtr linkWithChildren(SlideElements children, const std::optional<QString>& path);
    static SlideElementPtr inlineCodeWithString(const QString& code);
    static SlideElementPtr emojiWithName(const QString& name);
    static SlideElementPtr quoteWithChildren(SlideElements children);
    static SlideElementPtr mediaGroupWithChildren(SlideElements children);
    static SlideElementPtr subscriptWithChildren(SlideElements children);
    static SlideElementPtr superscriptWithChildren(SlideElements children);
    static SlideElementPtr quoteAuthorWithChildren(SlideElements children);
    static SlideElementPtr presenterNoteWithChildren(SlideElements children);
    static SlideElementPtr lineBreak();
    static SlideElementPtr mathWithFormula(const QString& formula);
    static SlideElementPtr footerWithChildren(SlideElements children);
    // Takes the number text ("3" or "3/12").
    static SlideElementPtr slideNumberWithIndex(const QString& numberText);
    static SlideElementPtr footnoteReferenceWithChildren(std::optional<SlideElements> children, const QString& name);
    static SlideElementPtr footnoteWithChildren(std::optional<SlideElements> children, const QString& name);
    static SlideElementPtr anchorWithName(const QString& name);
    static SlideElementPtr tableWithRows(SlideElements rows);
    static SlideElementPtr tableHeaderWithChildren(SlideElements children, std::int64_t alignment);
    static SlideElementPtr tableCellWithChildren(SlideElements children, std::int64_t alignment);
    // Alignments other than 0, 1 and 2 become 0.
    static SlideElementPtr tableItemWithChildren(SlideElements children, std::int64_t alignment, SlideElementType type);
    static SlideElementPtr tableRowWithCells(SlideElements cells);

protected:
    // The children's answers to a gathering query, spliced in order.
    template <class T, class F>
    std::vector<T> gatherFromChildren(F&& query) const
    {
        std::vector<T> result;
        if (m_children)
            for (const auto& child : *m_children) {
                auto part = query(*child);
                result.insert(result.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
            }
        return result;
    }

private:
    SlideElementType m_type;
    std::optional<SlideElements> m_children;
    std::optional<QString> m_content;
    std::optional<QString> m_metaContent;
};

// Lists compare element by element, by value.
bool sameSlideElements(const SlideElements& a, const SlideElements& b);
bool sameSlideElements(const std::optional<SlideElements>& a, const std::optional<SlideElements>& b);

} // namespace sm
