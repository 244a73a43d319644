# Asset loading of a whole deck whose assets are all cached: what every save
# costs before its slides can be drawn.
#   build/bin/slidemill-bench-assets
add_executable(slidemill-bench-assets ${CMAKE_CURRENT_LIST_DIR}/assets/AssetLoadingBenchmark.cpp)
target_link_libraries(slidemill-bench-assets PRIVATE sm_rendering sm_builtin_themes benchmark::benchmark)
