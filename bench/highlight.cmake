# Code highlighting: a 200-line C++ block through the script engine and from
# the cache, and the engine's start-up with the whole pack.
#   build/bin/slidemill-bench-highlight
add_executable(slidemill-bench-highlight ${CMAKE_CURRENT_LIST_DIR}/highlight/HighlightBenchmark.cpp)
target_link_libraries(slidemill-bench-highlight PRIVATE sm_rendering benchmark::benchmark)
