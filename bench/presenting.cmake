# Presenting a generated 100-slide talk (text, code, a table and a picture on
# every slide, assets loaded) on two fake 1920 x 1080 screens (offscreen),
# with the presenter display: Right delivered to the audience's full-screen
# window, timed until the audience's slide has painted. Goal: median at
# most 16 ms.
#   build/bin/slidemill-bench-presenting
add_executable(slidemill-bench-presenting ${CMAKE_CURRENT_LIST_DIR}/presenting/PresentingBenchmark.cpp)
target_link_libraries(slidemill-bench-presenting PRIVATE sm_windows sm_builtin_themes Qt6::Widgets benchmark::benchmark)
target_include_directories(slidemill-bench-presenting PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
