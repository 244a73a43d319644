# The formula typesetter's scripts: six files of the npm package mathjax-full
# that scripts/setup installs (the loader, the core, the light DOM, TeX input
# with every package, SVG output and its TeX font), copied to the build's
# resources/MathJax folder with our bootstrap.js beside them. core.js is
# copied through FillAttributeDefaultsFirst.cmake, which makes typesetting
# faster without changing what MathJax does.
set(mathjax_es5 ${PROJECT_SOURCE_DIR}/third_party/node_modules/mathjax-full/es5)
if(NOT EXISTS ${mathjax_es5}/startup.js)
  message(FATAL_ERROR "mathjax-full is missing from third_party/node_modules: run scripts/setup")
endif()
set(mathjax_resources ${CMAKE_BINARY_DIR}/resources/MathJax)
set(mathjax_files
    startup.js
    adaptors/liteDOM.js
    input/tex-full.js
    output/svg.js
    output/svg/fonts/tex.js)
set(mathjax_outputs)
foreach(file IN LISTS mathjax_files)
  add_custom_command(
    OUTPUT ${mathjax_resources}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${mathjax_es5}/${file} ${mathjax_resources}/${file}
    DEPENDS ${mathjax_es5}/${file}
    COMMENT "Copying MathJax ${file}")
  list(APPEND mathjax_outputs ${mathjax_resources}/${file})
endforeach()
add_custom_command(
  OUTPUT ${mathjax_resources}/core.js
  COMMAND ${CMAKE_COMMAND} -DINPUT=${mathjax_es5}/core.js -DOUTPUT=${mathjax_resources}/core.js -P
          ${CMAKE_CURRENT_LIST_DIR}/FillAttributeDefaultsFirst.cmake
  DEPENDS ${mathjax_es5}/core.js ${CMAKE_CURRENT_LIST_DIR}/FillAttributeDefaultsFirst.cmake
  COMMENT "Copying MathJax core.js, its attribute defaults filled first")
list(APPEND mathjax_outputs ${mathjax_resources}/core.js)
add_custom_command(
  OUTPUT ${mathjax_resources}/bootstrap.js
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_DIR}/bootstrap.js ${mathjax_resources}/bootstrap.js
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/bootstrap.js
  COMMENT "Copying the formula typesetter's bootstrap")
add_custom_target(sm_mathjax_resources DEPENDS ${mathjax_outputs} ${mathjax_resources}/bootstrap.js)
