#pragma once
// A first export after installing, or after the cache was emptied, spends
// most of its time in the two script engines: the highlighter's, which the
// reading of the first code block starts and waits for, and MathJax, which
// the first formula started only after the whole talk was read. Started
// before the reading when the talk has formulas and the cache holds no
// typeset formula, MathJax loads while the talk is read and highlighted. A
// talk drawn before starts neither engine early.

#include <QString>

namespace sm::app {

// Main thread, before the talk's text is read into slides.
void startScriptEnginesTheTalkNeeds(const QString& text);

} // namespace sm::app
