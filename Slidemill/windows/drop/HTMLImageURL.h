#pragma once
// The picture in a piece of HTML, as a browser hands it over when an image
// is dragged out of a web page: the "src" of the first "img" element found
// depth-first. The HTML is read leniently (as browsers write it), never
// fetching anything it refers to.

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace sm {

// Nothing when the HTML holds no such element, when the first "img" child
// of the element that has one carries an empty or missing "src" (which ends
// the search in that element; its later siblings' subtrees are searched
// after it), or when the "src" does not form a URL.
std::optional<QUrl> imageURLInHTML(const QByteArray& html);

} // namespace sm
