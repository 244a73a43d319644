# The usage event every save logs, with the own collector configured and a
# nearly full queue: the main thread's share, settings write included.
#   build/bin/slidemill-bench-analytics
add_executable(slidemill-bench-analytics ${CMAKE_CURRENT_LIST_DIR}/analytics/AnalyticsBenchmark.cpp)
target_link_libraries(slidemill-bench-analytics PRIVATE sm_analytics benchmark::benchmark)
