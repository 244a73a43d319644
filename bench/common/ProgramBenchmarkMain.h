#pragma once
// The end of a benchmark's main, once its application object exists: what
// the program sets up before its first window (the settings' defaults, the
// built-in themes, code highlighting), then the benchmarks.

#include "foundation/RezovadorIdeConfiguration.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"
#include "themes/builtin/BuiltInThemes.h"

#include <benchmark/benchmark.h>

namespace sm::bench {

inline int runBenchmarksAsTheProgramStarts(int argc, char** argv)
{
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    registerBuiltInThemes();
    HighlighterCodeHighlighting::registerSharedHighlighter();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace sm::bench
