#pragma once
// A large presentation made of the constructs real decks use, generated the
// same way on every run so that figures can be compared between runs.

#include <string>

namespace sm::bench {

// About `bytes` bytes of Markdown (a little more: whole slides only).
std::string generatedDeck(std::size_t bytes);

} // namespace sm::bench
