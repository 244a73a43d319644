# The presentation parser end to end: the deck parser as delegate of the
# Markdown object layer, over the engine, on arbitrary text.
# Seed corpus: fuzz/corpus/markdownparser/
slidemill_fuzzer(markdownparser_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/markdownparser.cpp
  DEPS sm_model)
