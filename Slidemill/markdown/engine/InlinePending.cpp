// Handlers not built yet: they decline, so their bytes stay plain text.
#include "markdown/engine/Inline.h"

namespace sm {

// Returns 0 without writing anything, which makes run_handlers keep its start on the active byte
// and scan on from the next one, so that byte opens the following plain run: with "*" active,
// "a*b" goes out as "a", then "*b".
size_t char_emphasis(buf*, sd_markdown*, inline_text&, size_t) { return 0; }
size_t char_link(buf*, sd_markdown*, inline_text&, size_t) { return 0; }
size_t char_langle_tag(buf*, sd_markdown*, inline_text&, size_t) { return 0; }
size_t char_autolink_url(buf*, sd_markdown*, inline_text&, size_t) { return 0; }
size_t char_autolink_email(buf*, sd_markdown*, inline_text&, size_t) { return 0; }
size_t char_autolink_www(buf*, sd_markdown*, inline_text&, size_t) { return 0; }
size_t char_superscript(buf*, sd_markdown*, inline_text&, size_t) { return 0; }
size_t char_emoji(buf*, sd_markdown*, inline_text&, size_t) { return 0; }
size_t char_math(buf*, sd_markdown*, inline_text&, size_t) { return 0; }

} // namespace sm
