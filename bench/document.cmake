# From the save to the changed-slide list: a generated 100-slide talk open in
# a document that follows its file, one title edited and saved (in place, or
# as a new file renamed over the old), timed from the write to the
# presentation's slides-changed notification on the main thread.
#   build/bin/slidemill-bench-document
add_executable(slidemill-bench-document ${CMAKE_CURRENT_LIST_DIR}/document/DocumentBenchmark.cpp)
target_include_directories(slidemill-bench-document PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common ${CMAKE_CURRENT_LIST_DIR}/deck)
target_link_libraries(slidemill-bench-document PRIVATE sm_document sm_builtin_themes benchmark::benchmark)
