# From a save to new pixels in the slides window: a generated 100-slide talk
# open in its window (offscreen, every thumbnail drawn), one title edited and
# saved, timed until the grid cell of that slide has painted its new
# thumbnail.
#   build/bin/slidemill-bench-slideswindow
add_executable(slidemill-bench-slideswindow ${CMAKE_CURRENT_LIST_DIR}/slideswindow/SlidesWindowBenchmark.cpp)
target_include_directories(slidemill-bench-slideswindow PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common ${CMAKE_CURRENT_LIST_DIR}/deck)
target_link_libraries(slidemill-bench-slideswindow PRIVATE sm_windows sm_builtin_themes Qt6::Widgets benchmark::benchmark)
