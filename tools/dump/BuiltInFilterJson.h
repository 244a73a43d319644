#pragma once
// The filters of the built-in themes, for the styles dump.

#include "themes/ImageFilter.h"

#include <QJsonObject>

#include <optional>

namespace sm::dump {

// The kind and colours of a built-in theme's filter; none for other filters.
std::optional<QJsonObject> builtInFilterJson(const ImageFilter& filter);

} // namespace sm::dump
