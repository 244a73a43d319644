/*
 * Parses HTML into a libxml2 tree, walks it recursively for an image and turns that image's source
 * into a URL. The tree lives as long as the document holder in imageURLInHTML(), so the helpers
 * take plain node pointers and hand back Qt values that do not refer to it.
 */
#include "windows/drop/HTMLImageURL.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>

namespace sm {

namespace {

struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

bool isElementNamed(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

std::optional<QUrl> urlFromSource(const xmlNode* image)
{
    // xmlGetProp() returns an allocated copy, which is converted to a QString and then released
    // with xmlFree().
    xmlChar* value = xmlGetProp(image, reinterpret_cast<const xmlChar*>("src"));
    if (!value)
        return std::nullopt;
    const QString source = QString::fromUtf8(reinterpret_cast<const char*>(value)).trimmed();
    xmlFree(value);
    if (source.isEmpty())
        return std::nullopt;
    // Strict mode rejects a source with a raw space inside it. A relative source such as "a.png"
    // is valid and is returned as it stands.
    const QUrl url(source, QUrl::StrictMode);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

// An element with "img" children answers with the first one's source (or
// nothing); any other element asks its child elements in order.
std::optional<QUrl> imageURLInElement(const xmlNode* element)
{
    // Direct children are checked before any deeper level, so in a div holding a paragraph with
    // image A and then image B, B is the answer.
    for (const xmlNode* child = element->children; child; child = child->next) {
        if (isElementNamed(child, "img"))
            return urlFromSource(child);
    }
    for (const xmlNode* child = element->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (std::optional<QUrl> url = imageURLInElement(child))
            return url;
    }
    return std::nullopt;
}

} // namespace

std::optional<QUrl> imageURLInHTML(const QByteArray& html)
{
    if (html.isEmpty())
        return std::nullopt;
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;
    const std::unique_ptr<xmlDoc, DocumentDeleter> document(
        htmlReadMemory(html.constData(), int(html.size()), nullptr, "UTF-8", options));
    if (!document)
        return std::nullopt;
    // The parser supplies missing html and body elements, so a bare image is still found as a
    // child.
    const xmlNode* root = xmlDocGetRootElement(document.get());
    return root ? imageURLInElement(root) : std::nullopt;
}

} // namespace sm
