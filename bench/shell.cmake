# The program's resident memory with a 100-slide talk open as a person uses
# it: the running program (application delegate, document controller), every
# thumbnail drawn, the single-slide preview and the floating window shown.
#   build/bin/slidemill-bench-shell
add_executable(slidemill-bench-shell ${CMAKE_CURRENT_LIST_DIR}/shell/ResidentMemoryBenchmark.cpp)
target_include_directories(slidemill-bench-shell PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common ${CMAKE_CURRENT_LIST_DIR}/deck)
target_link_libraries(slidemill-bench-shell PRIVATE slidemill_app sm_builtin_themes Qt6::Widgets benchmark::benchmark)
