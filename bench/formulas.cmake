# Formulas: MathJax's start-up to the first SVG, typesetting two formulas,
# and a formula whose cache file is present, parsed and drawn at 48 pt.
#   build/bin/slidemill-bench-formulas
add_executable(slidemill-bench-formulas ${CMAKE_CURRENT_LIST_DIR}/formulas/FormulaBenchmark.cpp)
target_link_libraries(slidemill-bench-formulas PRIVATE sm_rendering benchmark::benchmark)
