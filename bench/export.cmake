# The whole `slidemill export` process on a generated 100-slide talk (lists,
# code, tables, formulas, a picture beside a quote): a PDF and a folder of
# PNGs, with the asset cache warm and cold, and the peak resident memory of
# the process. Goals with a warm cache: PDF 0.6 s, PNG 1.8 s, 200 MB. When
# marp (with Debian's chromium) is installed, the same talk goes through it
# in the same run for comparison; otherwise that part says it was skipped.
#   build/bin/slidemill-bench-export
add_executable(slidemill-bench-export ${CMAKE_CURRENT_LIST_DIR}/export/ExportBenchmark.cpp)
target_link_libraries(slidemill-bench-export PRIVATE Qt6::Gui benchmark::benchmark)
target_compile_definitions(slidemill-bench-export PRIVATE SLIDEMILL_PROGRAM="$<TARGET_FILE:slidemill>")
add_dependencies(slidemill-bench-export slidemill)
