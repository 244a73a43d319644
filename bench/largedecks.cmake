# The largest talks the program accepts, one kind of content each (many
# short slides, footnotes, table cells alike and all different, list items,
# one long line, missing pictures) at 2, 4, 8 and 16 MiB: the whole
# `slidemill export` to PDF, and `slidemill-dump deck` of the slides, with
# time and peak memory, and how both grow from each size to twice it. Goals:
# every export under 30 s and 1 GB, growth about 2x. Takes several minutes;
# --benchmark_filter=slides (or another kind) runs one.
#   build/bin/slidemill-bench-largedecks
add_executable(slidemill-bench-largedecks ${CMAKE_CURRENT_LIST_DIR}/largedecks/LargeDeckBenchmark.cpp)
target_link_libraries(slidemill-bench-largedecks PRIVATE Qt6::Core benchmark::benchmark)
target_compile_definitions(slidemill-bench-largedecks PRIVATE SLIDEMILL_PROGRAM="$<TARGET_FILE:slidemill>"
                                                              SLIDEMILL_DUMP="$<TARGET_FILE:slidemill-dump>")
add_dependencies(slidemill-bench-largedecks slidemill slidemill-dump)
target_include_directories(slidemill-bench-largedecks PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
