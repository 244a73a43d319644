# Movies: a presentation-mode slide view switched to a slide with a movie
# that plays at once (the key's handler, from configuring to the painted
# slide with its video widget placed; goal at most 16 ms) and back to a
# slide without one; and
# the time to a movie's poster frame. The clips are made by gst-launch-1.0
# at start.
#   build/bin/slidemill-bench-movies
add_executable(slidemill-bench-movies ${CMAKE_CURRENT_LIST_DIR}/movies/MovieBenchmark.cpp)
target_include_directories(slidemill-bench-movies PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(slidemill-bench-movies PRIVATE sm_views sm_builtin_themes benchmark::benchmark)
