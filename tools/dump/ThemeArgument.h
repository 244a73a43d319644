#pragma once
// The theme that `slidemill-dump deck --styles --theme …` names.

#include "model/SlideDeck.h"
#include "themes/Theme.h"

#include <QString>

#include <optional>

namespace sm::dump {

// The theme that --theme names, bound to its scheme: "work", "work:scheme3"
// (identifiers are lower-case) or the folder of a theme package. Without a
// name, the theme the deck asks for, with the registry's fallbacks. Null with
// a message for an unknown theme or scheme, or a package that fails to load.
Theme::Ptr themeForDump(const std::optional<QString>& name, const SlideDeck& deck, QString* error);

} // namespace sm::dump
