#pragma once
// The theme that a --theme argument names (slidemill export, slidemill-dump).

#include "model/SlideDeck.h"
#include "themes/Theme.h"

#include <QString>

#include <optional>

namespace sm {

// The theme that the argument names, bound to its scheme: "work", "work:scheme3"
// (names in any case: "Work:Scheme3" is the same) or the folder of a theme
// package. Without a
// name, the theme the deck asks for, with the registry's fallbacks. Null with
// a message for an unknown theme or scheme, or a package that fails to load.
Theme::Ptr themeForArgument(const std::optional<QString>& name, const SlideDeck& deck, QString* error);

} // namespace sm
