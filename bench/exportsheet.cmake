# The export sheet's own work: the generated 100-slide talk of the export
# benchmark, open in its slides window with its assets loaded, exported by
# the progress sheet (ExportPanelController) inside the program, to a PDF
# and to PNGs. Goal: PDF at most 0.6 s, as for the export command.
#   build/bin/slidemill-bench-exportsheet
add_executable(slidemill-bench-exportsheet ${CMAKE_CURRENT_LIST_DIR}/exportsheet/ExportSheetBenchmark.cpp)
target_include_directories(slidemill-bench-exportsheet PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common ${CMAKE_CURRENT_LIST_DIR}/export)
target_link_libraries(slidemill-bench-exportsheet PRIVATE sm_windows sm_builtin_themes Qt6::Widgets benchmark::benchmark)
