# The slides window's single-slide preview at 1920 x 1080 on a generated
# 100-slide talk (offscreen): Right until the next slide has painted, and a
# save that changes the shown slide until the preview has painted it again.
# Goals: medians of 16 ms and 50 ms.
#   build/bin/slidemill-bench-preview
add_executable(slidemill-bench-preview ${CMAKE_CURRENT_LIST_DIR}/preview/PreviewBenchmark.cpp)
target_include_directories(slidemill-bench-preview PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common ${CMAKE_CURRENT_LIST_DIR}/deck)
target_link_libraries(slidemill-bench-preview PRIVATE sm_windows sm_builtin_themes Qt6::Widgets benchmark::benchmark)
