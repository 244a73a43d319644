#pragma once
// Markdown elements into slide elements. This is where the presentation
// dialect's slide-level conventions become element kinds: presenter notes
// ("^ …" paragraphs), image-only paragraphs as media groups, "[fit]"
// headers, quote authors after a dash, line breaks, superscripts, subscripts
// and anchors, footnote references.
//
// The tree is converted bottom-up: an element's children are transformed
// first (never as roots), then the element itself. Only the top-level call
// of a slide's element sees the root flag; the footer text is transformed
// without it. Elements without a slide counterpart give an empty list.

#include "markdown/MarkdownElement.h"
#include "model/SlideElement.h"

namespace sm::MarkdownElementTransform {

SlideElements transformedElements(const MarkdownElement& element, bool rootElement);
SlideElements transformedElementsWithChildren(const MarkdownElement& element, const SlideElements& children,
                                              bool rootElement);

SlideElements paragraphElementsWithChildren(const MarkdownElement& element, const SlideElements& children,
                                            bool rootElement);
SlideElements headerElementsWithLevel(int level, const SlideElements& children);
// The children without the "[fit]" tag that opens the first one.
SlideElements newChildrenByTransformingChildren(const SlideElements& children, const QString& tag);
SlideElements quoteElementsWithChildren(const SlideElements& children);
// A text run whose text, or whose last line, opens with "--", "–" or "—":
// the text before that line (nothing when the dash opens the text) and the
// author after the dash.
bool elementHasAuthorSeparator(const SlideElement& element, std::optional<QString>* prefix, QString* suffix);
SlideElements htmlTagElementsWithChildren(const MarkdownElement& element, const SlideElements& children);

// Tests on the Markdown element's own children.
bool hasOnlyImages(const MarkdownElement& element);
bool hasOnlyMath(const MarkdownElement& element);
bool hasOnlyATag(const MarkdownElement& element);

} // namespace sm::MarkdownElementTransform
