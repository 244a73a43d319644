#pragma once
// One inline HTML tag as the engine hands it over («<sup>», «</a>»,
// «<a href='#intro'>»): its name, its attributes and whether it closes an
// element or closes itself.

#include "markdown/MarkdownElement.h"

#include <QString>

#include <optional>

namespace sm {

class HTMLTag {
public:
    HTMLTag() = default;
    explicit HTMLTag(const QString& text) { parseString(text); }
    static HTMLTag tagWithString(const QString& text) { return HTMLTag(text); }

    // Fills all four fields from the tag text.
    void parseString(const QString& text);

    // The lower-cased tag name with the closing and self-closing marks, or
    // nothing when the text holds no tag. Either out argument may be null.
    static std::optional<QString> nameOfTag(const QString& text, bool* closing, bool* selfClosing);

    // The attributes of a start tag: lower-cased names, values unchanged but
    // for character references; empty for closing tags and anything that is
    // not a start tag. A repeated name keeps its last value.
    static HTMLTagAttributes attributesOfTag(const QString& text);

    std::optional<QString> name;
    HTMLTagAttributes attributes;
    bool isClosing = false;
    // Written with a slash before ">", or named "br".
    bool isSelfClosing = false;
};

} // namespace sm
