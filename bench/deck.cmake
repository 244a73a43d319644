# The document's road on every save: text -> deck -> comparison with the
# previous deck, for a generated 100-slide presentation.
#   build/bin/slidemill-bench-deck
add_executable(slidemill-bench-deck ${CMAKE_CURRENT_LIST_DIR}/deck/DeckBenchmark.cpp)
target_link_libraries(slidemill-bench-deck PRIVATE sm_model benchmark::benchmark)
