# Online videos: a presentation-mode slide view switched to a slide with an
# online video, the web engine already running (the key's handler, from
# configuring to the painted slide with the player page's view placed; goal
# at most 16 ms, the page loads afterwards); and the time from making the
# view to its page loaded, the first load of the process (engine start
# included) and later ones. The page is a small local one.
#   build/bin/slidemill-bench-webvideo
add_executable(slidemill-bench-webvideo ${CMAKE_CURRENT_LIST_DIR}/webvideo/WebVideoBenchmark.cpp
  ${PROJECT_SOURCE_DIR}/tests/common/LocalHttpServer.cpp ${PROJECT_SOURCE_DIR}/tests/common/LocalHttpServer.h)
target_include_directories(slidemill-bench-webvideo PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(slidemill-bench-webvideo PRIVATE sm_views sm_builtin_themes Qt6::Network Qt6::WebEngineWidgets benchmark::benchmark)
