#pragma once
// The script engine's compiler reports every use of a variable before its
// declaration, which minified libraries (highlight.js, MathJax) do on
// purpose thousands of times. This keeps those reports out of the log.

namespace sm {

// Turns the compiler's messages off for the process; later calls do nothing.
void silenceScriptCompilerMessages();

} // namespace sm
