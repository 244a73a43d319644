# One slide's text laid out and drawn at 1920x1080: the text items of a
# slide of the generated talk, made, laid out and painted into a picture;
# one layout pass of an overflowing slide in a slide view; a table slide
# configured, laid out and painted; slides drawn off screen: one slide,
# a hundred thumbnails, and a save to new pixels; and a slide with a
# filtered 4000 x 3000 background photo.
#   build/bin/slidemill-bench-rendering
add_executable(slidemill-bench-rendering ${CMAKE_CURRENT_LIST_DIR}/rendering/TextRenderingBenchmark.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/rendering/SlideLayoutBenchmark.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/rendering/TableRenderingBenchmark.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/rendering/OffScreenRenderingBenchmark.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/rendering/MediaRenderingBenchmark.cpp)
target_include_directories(slidemill-bench-rendering PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common ${CMAKE_CURRENT_LIST_DIR}/deck)
target_link_libraries(slidemill-bench-rendering PRIVATE sm_rendering sm_builtin_themes benchmark::benchmark)
