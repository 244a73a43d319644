# Markdown throughput: the engine with callbacks that do nothing, the full
# element tree, and md4c parsing the same corpus in the same run.
#   build/bin/slidemill-bench-markdown
# Through pkg-config: Debian's md4c CMake package also demands the separate
# md4c-html library, which we do not need.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MD4C REQUIRED IMPORTED_TARGET md4c)
add_executable(slidemill-bench-markdown
  ${CMAKE_CURRENT_LIST_DIR}/markdown/MarkdownBenchmark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markdown/Corpus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markdown/Corpus.h)
target_link_libraries(slidemill-bench-markdown PRIVATE sm_markdown PkgConfig::MD4C benchmark::benchmark)
