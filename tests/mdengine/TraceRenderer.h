#pragma once
// A callback table that writes every call into the output buffer as text,
// so that a rendering reads as a trace: "p@0{\"a \"em{\"b\"}}" is a paragraph
// at offset 0 holding the plain run "a " and an emphasis around "b".
//
// Notation: plain runs in double quotes; block calls name{...} with their
// inner buffer; p@N and hr@N carry the offset; h2{...}, list(F){...},
// li(F){...}, td(F){...} carry level or flags; code[info]{...} for code
// blocks (no brackets without info); "null" stands for an absent buffer.
// Line feeds inside buffers are written as \n.

#include "markdown/engine/Markdown.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace sm::test {

struct TraceOptions {
    uint32_t extensions = 0;
    size_t maxNesting = 10;
    // Slots (by callback name) left null.
    std::set<std::string> disabled;
    // Slots whose callback returns 0 for every call.
    std::set<std::string> refused;
    // Keys that metadata, command and command_with_value refuse.
    std::set<std::string> refusedKeys;
    // raw_tag asks for the tag's content (sets *parse_content).
    bool parseTagContent = false;
    // Set line_break (the program leaves it null, so line feeds are plain).
    bool lineBreaks = false;
    // Also trace document_start and document_end.
    bool traceDocument = false;
};

// Renders `input` through the tracing callbacks; returns the output buffer.
std::string trace(std::string_view input, const TraceOptions& options = {});

// The extensions the program itself switches on (tables, slide commands and
// whole fence info included).
inline constexpr uint32_t kProgramExtensions = EXT_FENCED_CODE | EXT_STRIKETHROUGH | EXT_METADATA | EXT_FOOTNOTES |
                                               EXT_MATH | EXT_TABLES | EXT_SLIDE_COMMANDS | EXT_WHOLE_FENCE_INFO;

} // namespace sm::test
