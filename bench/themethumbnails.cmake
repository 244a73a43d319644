# The theme picker's posters: those of 100 theme and scheme pairs drawn
# from the sample talk into an empty cache (goal: under 1 s) and read back
# from the disk cache by a new set (goal: under 100 ms).
#   build/bin/slidemill-bench-themethumbnails
add_executable(slidemill-bench-themethumbnails ${CMAKE_CURRENT_LIST_DIR}/themethumbnails/ThemeThumbnailsBenchmark.cpp)
target_link_libraries(slidemill-bench-themethumbnails PRIVATE sm_document sm_builtin_themes benchmark::benchmark)
target_include_directories(slidemill-bench-themethumbnails PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
