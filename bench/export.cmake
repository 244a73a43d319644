# The whole `slidemill export` process on a generated 100-slide talk (lists,
# code, tables, 20 formulas, a picture beside a quote): a PDF and a folder of
# PNGs, with the cache warm and cold (its folder empty), each with its median,
# the peak resident memory of the process and the load average; and a
# headless start (`slidemill --version`). Goals on a quiet machine: PDF
# 0.15 s and PNG 0.3 s warm, either 1.0 s cold, peak 150 MB (PDF) and 200 MB
# (PNG), a headless start in 60 ms. When marp (with Debian's chromium) is
# installed, the same talk goes through it in the same run for comparison;
# otherwise that part says it was skipped.
#   build/bin/slidemill-bench-export
add_executable(slidemill-bench-export ${CMAKE_CURRENT_LIST_DIR}/export/ExportBenchmark.cpp)
target_link_libraries(slidemill-bench-export PRIVATE Qt6::Gui benchmark::benchmark)
target_include_directories(slidemill-bench-export PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_compile_definitions(slidemill-bench-export PRIVATE SLIDEMILL_PROGRAM="$<TARGET_FILE:slidemill>")
add_dependencies(slidemill-bench-export slidemill)
