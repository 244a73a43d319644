#pragma once
// Error lines become usage events; before they leave the machine, anything
// that may name the user's files or places is replaced: absolute and
// home-relative paths by "<path>", URLs by "<url>". A quoted path may hold
// spaces and is replaced whole, quotes kept.

#include <QString>

namespace sm::ErrorMessageScrubber {

QString scrubbed(const QString& message);

} // namespace sm::ErrorMessageScrubber
