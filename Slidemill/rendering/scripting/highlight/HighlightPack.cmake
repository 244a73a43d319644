# The code highlighter's scripts: the highlight.js pack, written by node from
# the npm package that scripts/setup installs, and the polyfills evaluated
# before it, with the digest of both (scripts.sha256) that names the folder
# of stored answers. All go to the build's resources/highlight folder.
find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
set(highlight_js_lib ${PROJECT_SOURCE_DIR}/third_party/node_modules/highlight.js/lib)
if(NOT EXISTS ${highlight_js_lib}/core.js)
  message(FATAL_ERROR "highlight.js is missing from third_party/node_modules: run scripts/setup")
endif()
set(highlight_resources ${CMAKE_BINARY_DIR}/resources/highlight)
set(highlight_pack_script ${PROJECT_SOURCE_DIR}/tools/highlight/make-highlight-pack.js)
set(highlight_polyfills ${CMAKE_CURRENT_LIST_DIR}/polyfills.js)
file(GLOB highlight_js_sources CONFIGURE_DEPENDS ${highlight_js_lib}/core.js ${highlight_js_lib}/languages/*.js)
add_custom_command(
  OUTPUT ${highlight_resources}/highlight.pack.js
  COMMAND ${NODE_EXECUTABLE} ${highlight_pack_script} ${highlight_js_lib} ${highlight_resources}/highlight.pack.js
  DEPENDS ${highlight_pack_script} ${highlight_js_sources}
  COMMENT "Writing the highlight.js pack")
add_custom_command(
  OUTPUT ${highlight_resources}/polyfills.js
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${highlight_polyfills} ${highlight_resources}/polyfills.js
  DEPENDS ${highlight_polyfills}
  COMMENT "Copying the highlighter's polyfills")
add_custom_command(
  OUTPUT ${highlight_resources}/scripts.sha256
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${highlight_resources}/scripts.sha256 -P ${CMAKE_CURRENT_LIST_DIR}/ScriptsDigest.cmake
          ${highlight_resources}/polyfills.js ${highlight_resources}/highlight.pack.js
  DEPENDS ${highlight_resources}/polyfills.js ${highlight_resources}/highlight.pack.js ${CMAKE_CURRENT_LIST_DIR}/ScriptsDigest.cmake
  COMMENT "Digesting the highlighter's scripts")
add_custom_target(sm_highlight_pack DEPENDS ${highlight_resources}/highlight.pack.js ${highlight_resources}/polyfills.js
                                            ${highlight_resources}/scripts.sha256)
