# Helpers shared by every folder's CMakeLists.txt.

option(SLIDEMILL_WERROR "Treat compiler warnings as errors (the ci preset turns it on)" OFF)
option(SLIDEMILL_PCH "Precompile the Qt and test framework headers" ON)

# ccache caches compilations that use a precompiled header only when told
# that the header's macros and time stamps may be trusted.
if(SLIDEMILL_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "SLOPPINESS")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# The layer table (cmake/layers.txt): for each layer its target, folder and
# the layers it uses directly. Read once; slidemill_library() links from it.
set(SLIDEMILL_LAYER_TABLE ${CMAKE_CURRENT_LIST_DIR}/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SLIDEMILL_LAYER_TABLE})
file(STRINGS ${SLIDEMILL_LAYER_TABLE} _layer_rows REGEX "^[^#]")
foreach(_row IN LISTS _layer_rows)
  string(REGEX REPLACE "[ \t]+" ";" _fields "${_row}")
  list(LENGTH _fields _count)
  if(_count LESS 3)
    message(FATAL_ERROR "cmake/layers.txt: a row needs a layer, a target and a folder: '${_row}'")
  endif()
  list(GET _fields 0 _layer)
  list(GET _fields 1 _target)
  set(_uses)
  if(_count GREATER 3)
    list(SUBLIST _fields 3 -1 _uses)
  endif()
  set_property(GLOBAL PROPERTY SLIDEMILL_LAYER_OF_${_target} ${_layer})
  set_property(GLOBAL PROPERTY SLIDEMILL_TARGET_OF_${_layer} ${_target})
  set_property(GLOBAL PROPERTY SLIDEMILL_USES_OF_${_layer} "${_uses}")
endforeach()

# The targets of the layers that the layer of `target` uses directly.
function(slidemill_layer_dependencies target out)
  get_property(layer GLOBAL PROPERTY SLIDEMILL_LAYER_OF_${target})
  if(NOT layer)
    message(FATAL_ERROR "${target} is no layer's target in cmake/layers.txt")
  endif()
  get_property(uses GLOBAL PROPERTY SLIDEMILL_USES_OF_${layer})
  set(targets)
  foreach(used IN LISTS uses)
    get_property(used_target GLOBAL PROPERTY SLIDEMILL_TARGET_OF_${used})
    if(NOT used_target)
      message(FATAL_ERROR "cmake/layers.txt: ${layer} uses the unknown layer ${used}")
    endif()
    list(APPEND targets ${used_target})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Warnings, warnings as errors in CI, and no Qt API that 6.4 deprecates.
function(slidemill_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(SLIDEMILL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_DISABLE_DEPRECATED_BEFORE=0x060400)
endfunction()

# Precompiled headers. With g++ every library reuses the first library's,
# every test executable the first test's: the flags within a kind are the
# same, and g++ checks only the macros the header uses. Clang rejects a
# header made with other Qt module macros, so there each target makes its own.
set(SLIDEMILL_PCH_QT
  <QByteArray> <QColor> <QFont> <QHash> <QImage> <QList> <QObject> <QPainter>
  <QPointF> <QRectF> <QSizeF> <QString> <QStringList> <QUrl> <QVariant> <QVariantMap>
  <algorithm> <functional> <map> <memory> <optional> <string> <vector>)
function(slidemill_precompile target kind)
  if(NOT SLIDEMILL_PCH)
    return()
  endif()
  get_property(donor GLOBAL PROPERTY SLIDEMILL_PCH_DONOR_${kind})
  if(donor AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${target} REUSE_FROM ${donor})
    return()
  endif()
  set(headers ${SLIDEMILL_PCH_QT})
  if(kind STREQUAL "test")
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  set_property(GLOBAL PROPERTY SLIDEMILL_PCH_DONOR_${kind} ${target})
endfunction()

# slidemill_library(NAME [SHARED] [NO_QT] [SOURCES ...] [INCLUDE_ROOT dir]
#                   [DEPS ...] [PRIVATE_DEPS ...])
# The target of one layer of cmake/layers.txt. It links the targets of the
# layers its row names, publicly: each layer's headers are written in the
# terms of the layers below. DEPS are further public dependencies (Qt
# modules its headers use), PRIVATE_DEPS those only its sources use.
# Its sources are all .cpp/.h files of the current folder and its
# sub-folders, except sub-folders with a CMakeLists.txt of their own (those
# are layers of their own), unless SOURCES is given.
# Its public include root is the folder above, so that users write
# #include "foundation/Configuration.h".
function(slidemill_library name)
  cmake_parse_arguments(ARG "SHARED;NO_QT" "INCLUDE_ROOT" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  # SOURCES given but empty means "no sources yet", not "glob the folder".
  if(NOT ARG_SOURCES AND NOT "SOURCES" IN_LIST ARG_KEYWORDS_MISSING_VALUES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(GLOB_RECURSE own_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(own_list IN LISTS own_lists)
      get_filename_component(own_folder ${own_list} DIRECTORY)
      list(FILTER ARG_SOURCES EXCLUDE REGEX "^${own_folder}/")
    endforeach()
  endif()
  if(NOT ARG_INCLUDE_ROOT)
    set(ARG_INCLUDE_ROOT ${PROJECT_SOURCE_DIR}/Slidemill)
  endif()
  slidemill_layer_dependencies(${name} layer_deps)
  if(NOT ARG_SOURCES)
    # A layer that has no code yet: still a target, so users can link it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ARG_INCLUDE_ROOT})
    target_link_libraries(${name} INTERFACE ${layer_deps} ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
    if(NOT ARG_NO_QT)
      slidemill_precompile(${name} library)
    endif()
  endif()
  target_include_directories(${name} PUBLIC ${ARG_INCLUDE_ROOT})
  target_link_libraries(${name} PUBLIC ${layer_deps} ${ARG_DEPS})
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  slidemill_compile_options(${name})
endfunction()

# slidemill_test(NAME [NO_QT | WIDGETS] [BUILTIN_THEMES] [NO_UNITY]
#                [QPA_PLATFORM P] [SHARDS N] [SOURCES ...] DEPS ...)
# One GoogleTest executable; every test runs headless with a private
# runtime folder and settings folder, so tests never touch the user's files.
# Its main makes a QGuiApplication, or a QApplication with WIDGETS (the
# toolkit and the layers above it); with BUILTIN_THEMES it registers the
# built-in themes first, as the program does. QPA_PLATFORM replaces the
# plain "offscreen" platform (say, offscreen with a configuration file of
# fake screens). SHARDS splits its cases over N processes that CTest runs
# side by side (see slidemill_add_test_shards). NO_UNITY compiles each
# source alone in unity builds, for tests whose files each keep helpers of
# the same names.
function(slidemill_test name)
  cmake_parse_arguments(ARG "NO_QT;WIDGETS;BUILTIN_THEMES;NO_UNITY" "QPA_PLATFORM;SHARDS" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_QPA_PLATFORM)
    set(ARG_QPA_PLATFORM offscreen)
  endif()
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(GLOB_RECURSE own_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(own_list IN LISTS own_lists)
      get_filename_component(own_folder ${own_list} DIRECTORY)
      list(FILTER ARG_SOURCES EXCLUDE REGEX "^${own_folder}/")
    endforeach()
  endif()
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_NO_QT)
    set(main GTest::gtest_main)
  else()
    set(main sm_testmain_gui)
    if(ARG_WIDGETS)
      set(main sm_testmain_widgets)
    endif()
    if(ARG_BUILTIN_THEMES)
      string(APPEND main _themes)
    endif()
    slidemill_test_main(${main})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${main} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE SLIDEMILL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The data folder differs from test to test, so it is defined only where
  # it is used: a definition that differs would keep every file of the test
  # from the shared precompiled header.
  foreach(source IN LISTS ARG_SOURCES)
    file(STRINGS ${source} uses_data REGEX "SLIDEMILL_TEST_DATA_DIR" LIMIT_COUNT 1)
    if(uses_data)
      set_source_files_properties(${source} PROPERTIES
        COMPILE_DEFINITIONS "SLIDEMILL_TEST_DATA_DIR=\"${CMAKE_CURRENT_SOURCE_DIR}/data\""
        SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  slidemill_compile_options(${name})
  if(ARG_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  elseif(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Test fixtures live in anonymous namespaces; in a unity batch g++ sees
    # them as if they came from a header and warns about every test class.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  if(CMAKE_BUILD_TYPE MATCHES "^Rel")
    # Test code is built for quick builds: light optimisation, and line
    # tables only where the build keeps debug information at all
    # (backtraces keep file and line). The code under test keeps the
    # preset's flags.
    target_compile_options(${name} PRIVATE -O1)
    if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
      target_compile_options(${name} PRIVATE -g1)
    endif()
  endif()
  if(NOT ARG_NO_QT)
    slidemill_precompile(${name} test)
  endif()
  slidemill_add_test_shards(${name} "${ARG_QPA_PLATFORM}" "${ARG_SHARDS}")
endfunction()

# Registers test executable `name` with CTest as `shards` processes (default
# 1), named name/1, name/2 …: GoogleTest's own sharding deals the cases out
# in turn, so each process starts Qt and registers the fonts once for many
# cases while CTest still runs the processes side by side. A failing case
# is named in the output CTest prints for its process.
function(slidemill_add_test_shards name platform shards)
  if(NOT shards)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    add_test(NAME ${name}/${number} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}/${number} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=${platform};LC_ALL=C.UTF-8;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
      TIMEOUT 600)
  endforeach()
endfunction()

# The test main named sm_testmain_{gui|widgets}[_themes], made on first use.
function(slidemill_test_main main)
  if(TARGET ${main})
    return()
  endif()
  add_library(${main} STATIC ${PROJECT_SOURCE_DIR}/tests/common/TestMain.cpp)
  if(main MATCHES "widgets")
    target_link_libraries(${main} PUBLIC Qt6::Widgets GTest::gtest)
    target_compile_definitions(${main} PRIVATE SLIDEMILL_TEST_WIDGETS)
  else()
    target_link_libraries(${main} PUBLIC Qt6::Gui GTest::gtest)
  endif()
  if(main MATCHES "_themes$")
    target_link_libraries(${main} PUBLIC sm_builtin_themes)
    target_compile_definitions(${main} PRIVATE SLIDEMILL_TEST_BUILTIN_THEMES)
  endif()
  slidemill_compile_options(${main})
endfunction()
