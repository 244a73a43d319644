#pragma once
// The element classes that differ from the base only in their name, their
// layout or scaling, or a little data of their own. Media kinds are in
// SlideElementMedia.h.

#include "markdown/CodeBlockMetadataParser.h"
#include "model/BuildListable.h"
#include "model/SlideElement.h"

namespace sm {

// Text-level kinds: foreground, default scaling, inline.
#define SM_SLIDE_ELEMENT_CLASS_NAME(Name)                                                                            \
    using SlideElement::SlideElement;                                                                                \
    QString className() const override { return QStringLiteral(#Name); }

class SlideElementText : public SlideElement {
public:
    SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementText)
    QVariantMap statistics() const override;
};
class SlideElementEmphasis : public SlideElement { public: SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementEmphasis) };
class SlideElementStrong : public SlideElement { public: SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementStrong) };
class SlideElementStrikethrough : public SlideElement { public: SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementStrikethrough) };
class SlideElementLink : public SlideElement { public: SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementLink) };
class SlideElementInlineCode : public SlideElement { public: SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementInlineCode) };
class SlideElementSubscript : public SlideElement { public: SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementSubscript) };
class SlideElementSuperscript : public SlideElement { public: SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementSuperscript) };
class SlideElementLineBreak : public SlideElement { public: SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementLineBreak) };
class SlideElementTableRow : public SlideElement { public: SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementTableRow) };

// An emoji by its shortcode name (content, without the colons).
class SlideElementEmoji : public SlideElement {
public:
    SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementEmoji)
    // The emoji's characters; an unknown name stays visible as typed, between
    // its colons.
    QString emojiText() const;
};

// A reference answers only itself and does not look into the footnote text
// it carries as children. It is the one kind that hands out a pointer to
// itself, so only it carries the weak self-reference for that.
class SlideElementFootnoteReference : public SlideElement,
                                      public std::enable_shared_from_this<SlideElementFootnoteReference> {
public:
    SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementFootnoteReference)
    SlideElements footnoteReferences() const override { return {shared_from_this()}; }
};

// Block-level kinds.
class SlideElementBlock : public SlideElement {
public:
    using SlideElement::SlideElement;
    bool blockLevelElement() const override { return true; }
};
#define SM_SLIDE_ELEMENT_BLOCK_CLASS_NAME(Name)                                                                      \
    using SlideElementBlock::SlideElementBlock;                                                                      \
    QString className() const override { return QStringLiteral(#Name); }

class SlideElementParagraph : public SlideElementBlock { public: SM_SLIDE_ELEMENT_BLOCK_CLASS_NAME(SlideElementParagraph) };
class SlideElementListItem : public SlideElementBlock { public: SM_SLIDE_ELEMENT_BLOCK_CLASS_NAME(SlideElementListItem) };
class SlideElementQuote : public SlideElementBlock { public: SM_SLIDE_ELEMENT_BLOCK_CLASS_NAME(SlideElementQuote) };
class SlideElementQuoteAuthor : public SlideElementBlock { public: SM_SLIDE_ELEMENT_BLOCK_CLASS_NAME(SlideElementQuoteAuthor) };
class SlideElementPresenterNote : public SlideElementBlock { public: SM_SLIDE_ELEMENT_BLOCK_CLASS_NAME(SlideElementPresenterNote) };

class SlideElementList : public SlideElementBlock, public BuildListable {
public:
    SM_SLIDE_ELEMENT_BLOCK_CLASS_NAME(SlideElementList)
    // Each item is one build step.
    std::uint64_t numberOfSteps() const override { return children() ? children()->size() : 0; }
};

class SlideElementTable : public SlideElementBlock {
public:
    SM_SLIDE_ELEMENT_BLOCK_CLASS_NAME(SlideElementTable)
    SlideElementScaling scaling() const override { return SlideElementScalingTable; }
    QVariantMap statistics() const override;
};

// A fenced code block: the code as content, the fence's info line as meta
// content. Its code is highlighted once, when it is made, through the
// registered code highlighting (SlideElementCodeBlock.cpp); the theme's code
// colours apply each time it is drawn.
class SlideElementCodeBlock : public SlideElementBlock, public BuildListable {
public:
    SlideElementCodeBlock(SlideElementType type, std::optional<SlideElements> children, std::optional<QString> content,
                          std::optional<QString> metaContent);
    QString className() const override { return QStringLiteral("SlideElementCodeBlock"); }
    SlideElementScaling scaling() const override { return SlideElementScalingBlock; }
    std::uint64_t numberOfSteps() const override { return 0; }
    // The base statistics plus "language", empty when there is none.
    QVariantMap statistics() const override;
    // None when the language is supported; else a suggestion or a notice.
    QStringList warningsWithAssetProvider(const AssetProvider* provider) const override;

    const CodeBlockMetadataParser& metadataParser() const { return m_metadataParser; }
    std::optional<QString> language() const { return m_metadataParser.language(); }
    // True without a language, else when the registered highlighting knows it.
    bool languageIsSupported() const;
    // The code with the highlighter's placeholder colours (bucket n is the
    // colour with blue n; white is no bucket), or plain white code.
    const AttributedString& highlightedText() const { return m_highlightedText; }
    // The highlighted text in the context's code style: each bucket in the
    // context's syntax colour of that index (the base style when it has
    // fewer), and the lines outside the fence's highlight ranges dimmed.
    AttributedString coloredTextWithContext(const SlideElementRenderingContext& context) const;

private:
    CodeBlockMetadataParser m_metadataParser;
    AttributedString m_highlightedText;
};

class SlideElementHeader : public SlideElementBlock {
public:
    SlideElementHeader(SlideElementType type, SlideElements children, bool scaleToFit)
        : SlideElementBlock(type, std::move(children), std::nullopt, std::nullopt), m_scaleToFit(scaleToFit)
    {
    }
    QString className() const override { return QStringLiteral("SlideElementHeader"); }
    // 1 to 6, from the type.
    int level() const;
    bool scaleToFit() const { return m_scaleToFit; }
    SlideElementScaling scaling() const override { return m_scaleToFit ? SlideElementScalingFitWidth : SlideElementScalingNone; }
    QVariantMap statistics() const override;

private:
    bool m_scaleToFit;
};

class SlideElementTableCell : public SlideElement {
public:
    SlideElementTableCell(SlideElementType type, SlideElements children, std::int64_t alignment)
        : SlideElement(type, std::move(children), std::nullopt, std::nullopt), m_alignment(alignment)
    {
    }
    QString className() const override { return QStringLiteral("SlideElementTableCell"); }
    std::int64_t contentAlignment() const override { return m_alignment; }

private:
    std::int64_t m_alignment;
};

class SlideElementFooter : public SlideElement {
public:
    SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementFooter)
    SlideElementLayout layout() const override { return SlideElementLayoutFooter; }
};

class SlideElementSlideNumber : public SlideElement {
public:
    SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementSlideNumber)
    SlideElementLayout layout() const override { return SlideElementLayoutFooter; }
};

class SlideElementFootnote : public SlideElement {
public:
    SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementFootnote)
    SlideElementLayout layout() const override { return SlideElementLayoutFootnote; }
    SlideElementScaling scaling() const override { return SlideElementScalingNone; }
};

// A formula; its one asset is the formula rendered in the text colour of the
// context derived for it.
class SlideElementMath : public SlideElement {
public:
    SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementMath)
    SlideElementScaling scaling() const override { return SlideElementScalingBlock; }
    std::vector<AssetInfo> assetInfosWithContext(const SlideElementRenderingContext* context) const override;
};

// Media and line breaks laid out together in rows; a line break starts a
// new row. Its layout is its first child's, except that a split group of two
// or more media fills the background.
class SlideElementMediaGroup : public SlideElement {
public:
    SM_SLIDE_ELEMENT_CLASS_NAME(SlideElementMediaGroup)
    SlideElementLayout layout() const override;
    SlideElementScaling scaling() const override
    {
        return layout() == SlideElementLayoutForeground ? SlideElementScalingMediaGroup : SlideElementScalingNone;
    }
};

#undef SM_SLIDE_ELEMENT_CLASS_NAME
#undef SM_SLIDE_ELEMENT_BLOCK_CLASS_NAME

} // namespace sm
