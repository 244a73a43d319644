# From a standing start to the first styled deck: the dump is started on a
# four-slide presentation that names one theme and prints every slide's
# styles, so the time holds process start, reading the font index, preparing
# the theme and styling every text element. Goal: 0.1 s.
#   build/bin/slidemill-bench-startup
add_executable(slidemill-bench-startup ${CMAKE_CURRENT_LIST_DIR}/startup/StartupBenchmark.cpp)
target_link_libraries(slidemill-bench-startup PRIVATE Qt6::Core benchmark::benchmark)
target_compile_definitions(slidemill-bench-startup PRIVATE SLIDEMILL_DUMP="$<TARGET_FILE:slidemill-dump>")
add_dependencies(slidemill-bench-startup slidemill-dump)
