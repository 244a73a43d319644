# The Markdown engine on arbitrary bytes with every callback set.
# Seed corpus: fuzz/corpus/mdengine/
slidemill_fuzzer(mdengine_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mdengine.cpp
  DEPS sm_mdengine)
