#pragma once
// Helpers on strings, attributed strings and paragraph styles. None changes
// its argument and none keeps state. Lengths, indexes and ranges count
// UTF-16 code units (a character outside the Basic Multilingual Plane is two
// units and is tested unit by unit).

#include "platform/AttributedString.h"
#include "platform/TextAttributes.h"

#include <QString>

#include <functional>

namespace sm {

// A set of UTF-16 code units, as a membership test.
using CharacterSet = std::function<bool(QChar)>;

namespace CharacterSets {
// Spaces (Unicode category Zs) and tab.
bool isWhitespace(QChar c);
// U+000A-U+000D, U+0085, U+2028, U+2029.
bool isNewline(QChar c);
CharacterSet whitespace();
CharacterSet newline();
CharacterSet whitespaceAndNewline();
// The units of the text.
CharacterSet withCharactersInString(const QString& characters);
} // namespace CharacterSets

namespace StringExtras {

// (0, length)
TextRange brk_range(const QString& s);
// Without its trailing run of units in the set (empty when all are).
QString brk_stringByTrimmingTrailingCharactersInSet(const QString& s, const CharacterSet& set);
// Without its leading run of units in the set.
QString brk_stringByTrimmingLeadingCharactersInSet(const QString& s, const CharacterSet& set);
// The text after the prefix when it starts with it, else the text unchanged.
QString brk_stringByRemovingPrefix(const QString& s, const QString& prefix);
// Every "(" becomes "\(" and every ")" becomes "\)" (escaped ones again).
QString brk_stringByEscapingBrackets(const QString& s);
// "Line L, column C" (both from 1) of the position, which must not exceed
// the length (it is clamped). Line breaks are the newline set, and a CR LF
// pair counts as one.
QString brk_readableLocationAtPosition(const QString& s, qsizetype position);
// The text as an attributed string with no attributes, or with the
// attributes over its whole length.
AttributedString brk_attributedString(const QString& s);
AttributedString brk_attributedStringWithAttributes(const QString& s, const TextAttributes& attributes);
// White space trimmed from both ends, then a leading "~" or "~/…" becomes
// the real home folder of the user running the process (from the user
// database, not $HOME), and "~name" or "~name/…" that user's home folder
// when the user exists; otherwise the trimmed text unchanged.
QString brk_stringByExpandingTildeInPathToRealHomeDirectory(const QString& s);

} // namespace StringExtras

namespace AttributedStringExtras {

// A copy without as many trailing units as the plain-text trim removes.
AttributedString brk_attributedStringByTrimmingTrailingCharactersInSet(const AttributedString& s,
                                                                       const CharacterSet& set);
// The same text with the base attributes under every run's own: the runs'
// keys win, the base fills only the keys a run lacks.
AttributedString brk_attributedStringByAddingBaseAttributes(const AttributedString& s, const TextAttributes& base);
// The largest (cell height + cell baseline offset's y) over the attachments
// in the range, never below 0; 0 when there is none.
double brk_maximumAttachmentHeightAboveBaselineInRange(const AttributedString& s, TextRange range);

} // namespace AttributedStringExtras

namespace ParagraphStyleExtras {

// Two attributes: a copy of the default paragraph style with the spacing
// after, the spacing before and the alignment, and the system font at 0.01
// points (separators and attachments in text).
TextAttributes brk_attributesWithParagraphSpacing(double spacingAfter, double spacingBefore, TextAlignment alignment);

} // namespace ParagraphStyleExtras

} // namespace sm
