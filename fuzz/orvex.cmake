# The stylesheet language: lexer, parser and evaluator on arbitrary text.
# Seed corpus: fuzz/corpus/orvex/
slidemill_fuzzer(orvex_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/orvex.cpp
  DEPS Orvex)
