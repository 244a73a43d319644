/*
 * Appends spacing rules to the end of the caller's list in a fixed order, leaving the rules
 * already there untouched.
 */
#include "themes/LayoutRules.h"

namespace sm::LayoutRules {

void appendBodyRules(LayoutDescriptorList& list, const BodySpacing& spacing)
{
    list.push_back(rule(headers, lastBaseline, place, headers, capHeight, spacing.headerToHeader));
    list.push_back(rule(blocks, lastBaseline, place, headers, capHeight, spacing.blockToHeader));
    list.push_back(rule(blocks, lastBaseline, place, blocks, capHeight, spacing.blockToBlock));
    list.push_back(rule(headers, top, fromContainer, blocks, capHeight, spacing.headerTopToBlock));
    list.push_back(rule(headers, lastBaseline, atLeast, blocks, capHeight, spacing.headerToBlockAtLeast));
}

void appendFootnoteAndFooterRules(LayoutDescriptorList& list, double footnoteSpacing, double contentBottom, double footerBottom)
{
    // The earlier footnote's cap height is tied to the next one's last baseline, the reverse of
    // the body rules, so each further footnote lands above the one before.
    list.push_back(rule(footnote, capHeight, place, footnote, lastBaseline, footnoteSpacing));
    list.push_back(rule(footerLine, capHeight, place, footnote, lastBaseline, contentBottom));
    // The same distance applies when no footer line precedes the first footnote.
    list.push_back(rule(container, bottom, place, footnote, lastBaseline, contentBottom));
    list.push_back(rule(container, bottom, place, footerLine, lastBaseline, footerBottom));
}

} // namespace sm::LayoutRules
