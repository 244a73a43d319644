# The Markdown engine on pathological input: each construct repeated
# 100,000 and 200,000 times; doubling the input should at most roughly
# double the time.
#   build/bin/slidemill-bench-mdengine
add_executable(slidemill-bench-mdengine ${CMAKE_CURRENT_LIST_DIR}/mdengine/PathologicalBenchmark.cpp)
target_link_libraries(slidemill-bench-mdengine PRIVATE sm_mdengine benchmark::benchmark)
