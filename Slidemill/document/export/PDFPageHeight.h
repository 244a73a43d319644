#pragma once
// A written page's height in points, from its media box (0 when it has
// none): links and destinations are placed from the page's top.

class QPDFPageObjectHelper;

namespace sm {

double pdfPageHeight(QPDFPageObjectHelper& page);

} // namespace sm
