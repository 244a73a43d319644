# The custom theme package reader: a package folder's stylesheet read and
# parsed as an installed package is, and the theme it makes styling a deck.
# Seed corpus: fuzz/corpus/themepackage/
slidemill_fuzzer(themepackage_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/themepackage.cpp
  DEPS sm_themes)
