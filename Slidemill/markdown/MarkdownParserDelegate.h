#pragma once
// What a Markdown parser asks its owner: which inline HTML tags, metadata
// keys and slide commands a presentation may use. Each question receives the
// name, key or value as the engine gave it, after the parser's trimming.

#include <QString>

namespace sm {

class MarkdownParserDelegate {
public:
    virtual ~MarkdownParserDelegate() = default;

    // Keep the inline tag as an HTML-tag element; no shows it as literal text.
    virtual bool shouldIncludeTagWithName(const QString& name) = 0;
    // Have the engine hand over the tag with the raw text up to its closing tag.
    virtual bool shouldParseContentOfTagWithName(const QString& name) = 0;
    // A "key: value" line of the document header; no ends the header there.
    virtual bool shouldParseMetadataWithKey(const QString& key) = 0;
    // A slide command line «[.key]».
    virtual bool shouldParseCommandWithKey(const QString& key) = 0;
    // A slide command line «[.key: value]» (also «[.key]» refused above,
    // offered again with an empty value).
    virtual bool shouldParseCommandWithKey(const QString& key, const QString& value) = 0;
    // Asked when the previous question said no: parse the value as Markdown
    // of its own and keep the command with the elements it gives.
    virtual bool shouldTransformCommandValueToMarkdownWithKey(const QString& key, const QString& value) = 0;
};

} // namespace sm
