# The formula typesetter's scripts: six files of the npm package mathjax-full
# that scripts/setup installs (the loader, the core, the light DOM, TeX input
# with every package, SVG output and its TeX font) and our bootstrap.js.
#
# Compiling MathJax's two megabytes of script takes the script engine most
# of its start-up, so the build compiles them ahead of time with Qt's
# qmlcachegen. The engine takes the compiled code only for ES modules it
# imports from the program's resources, so each file is copied as a .mjs
# file (core.js through FillAttributeDefaultsFirst.cmake, which makes
# typesetting faster without changing what MathJax does), its byte code is
# linked into sm_mathjax_code and the sources go into the resources under
# :/MathJax, where the engine finds the byte code by the file's path. Were
# the byte code ever refused (another Qt than the one the program was built
# with), the engine compiles the same sources instead.
set(mathjax_es5 ${PROJECT_SOURCE_DIR}/third_party/node_modules/mathjax-full/es5)
if(NOT EXISTS ${mathjax_es5}/startup.js)
  message(FATAL_ERROR "mathjax-full is missing from third_party/node_modules: run scripts/setup")
endif()
find_package(Qt6 REQUIRED COMPONENTS QmlTools)
set(qmlcachegen $<TARGET_FILE:Qt6::qmlcachegen>)

set(mathjax_generated ${CMAKE_CURRENT_BINARY_DIR}/mathjax)
# Each module as a path below the resource folder, and the file it comes from.
set(mathjax_modules
    startup.mjs=startup.js
    core.mjs=core.js
    adaptors/liteDOM.mjs=adaptors/liteDOM.js
    input/tex-full.mjs=input/tex-full.js
    output/svg.mjs=output/svg.js
    output/svg/fonts/tex.mjs=output/svg/fonts/tex.js)

set(mathjax_sources)
set(mathjax_byte_code)
set(mathjax_resource_paths)
foreach(entry IN LISTS mathjax_modules)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 module)
  list(GET entry 1 original)
  set(source ${mathjax_generated}/${module})
  if(module STREQUAL "core.mjs")
    add_custom_command(
      OUTPUT ${source}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${mathjax_es5}/${original} -DOUTPUT=${source} -P
              ${CMAKE_CURRENT_LIST_DIR}/FillAttributeDefaultsFirst.cmake
      DEPENDS ${mathjax_es5}/${original} ${CMAKE_CURRENT_LIST_DIR}/FillAttributeDefaultsFirst.cmake
      COMMENT "Copying MathJax core.js, its attribute defaults filled first")
  else()
    add_custom_command(
      OUTPUT ${source}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${mathjax_es5}/${original} ${source}
      DEPENDS ${mathjax_es5}/${original}
      COMMENT "Copying MathJax ${original}")
  endif()
  string(REGEX REPLACE "[/.-]" "_" flat "${module}")
  set(byte_code ${mathjax_generated}/bytecode/mathjax_${flat}.cpp)
  # The compiler notes every variable the minified code uses before its
  # declaration; they say nothing about our program.
  add_custom_command(
    OUTPUT ${byte_code}
    COMMAND ${CMAKE_COMMAND} -E env QT_LOGGING_RULES=qt.qml.compiler=false ${qmlcachegen} --bare --resource-path
            /MathJax/${module} -o ${byte_code} ${source}
    DEPENDS ${source} ${qmlcachegen}
    COMMENT "Compiling MathJax ${module} to byte code"
    VERBATIM)
  list(APPEND mathjax_sources ${source})
  list(APPEND mathjax_byte_code ${byte_code})
  list(APPEND mathjax_resource_paths /MathJax/${module})
endforeach()

add_custom_command(
  OUTPUT ${mathjax_generated}/bootstrap.js
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_DIR}/bootstrap.js ${mathjax_generated}/bootstrap.js
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/bootstrap.js
  COMMENT "Copying the formula typesetter's bootstrap")

# The registry that hands the engine the byte code of each resource path.
# qmlcachegen writes it when the output's name ends in qmlcache_loader.cpp;
# its resource name gives the function that MathJaxTypesetter.cpp calls
# through Q_INIT_RESOURCE, which keeps it (and the byte code) in the link.
set(mathjax_loader_list ${mathjax_generated}/mathjax_resource_paths.rsp)
list(JOIN mathjax_resource_paths "\n" mathjax_loader_lines)
file(CONFIGURE OUTPUT ${mathjax_loader_list} CONTENT "${mathjax_loader_lines}\n")
set(mathjax_loader ${mathjax_generated}/slidemill_mathjax_qmlcache_loader.cpp)
add_custom_command(
  OUTPUT ${mathjax_loader}
  COMMAND ${qmlcachegen} --resource-name slidemill_mathjax -o ${mathjax_loader} @${mathjax_loader_list}
  DEPENDS ${mathjax_loader_list} ${qmlcachegen}
  COMMENT "Writing the registry of MathJax's byte code"
  VERBATIM)

add_library(sm_mathjax_code STATIC ${mathjax_byte_code} ${mathjax_loader})
target_link_libraries(sm_mathjax_code PRIVATE Qt6::Qml)
# Generated arrays of several megabytes: nothing to gain from batching them.
set_target_properties(sm_mathjax_code PROPERTIES UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
# The sources are read only when the byte code is refused: packed small,
# also those (the font) that rcc's default threshold leaves unpacked.
qt_add_resources(
  sm_mathjax_code
  slidemill_mathjax_sources
  PREFIX
  /MathJax
  OPTIONS
  --compress-algo
  zlib
  --compress
  9
  --threshold
  0
  BASE
  ${mathjax_generated}
  FILES
  ${mathjax_sources}
  ${mathjax_generated}/bootstrap.js)
