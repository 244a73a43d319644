# Helpers shared by every folder's CMakeLists.txt.

# slidemill_library(NAME [SHARED] SOURCES ... DEPS ...)
# A library whose sources are all .cpp/.h files of the current folder (not
# recursing into sub-folders that are targets of their own) unless SOURCES
# is given. Its public include root is the folder above, so that users write
# #include "foundation/Configuration.h".
function(slidemill_library name)
  cmake_parse_arguments(ARG "SHARED;NO_QT" "INCLUDE_ROOT" "SOURCES;DEPS" ${ARGN})
  # SOURCES given but empty means "no sources yet", not "glob the folder".
  if(NOT ARG_SOURCES AND NOT "SOURCES" IN_LIST ARG_KEYWORDS_MISSING_VALUES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(NOT ARG_INCLUDE_ROOT)
    set(ARG_INCLUDE_ROOT ${PROJECT_SOURCE_DIR}/Slidemill)
  endif()
  if(NOT ARG_SOURCES)
    # A layer that has no code yet: still a target, so users can link it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ARG_INCLUDE_ROOT})
    if(ARG_DEPS)
      target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    return()
  endif()
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${ARG_INCLUDE_ROOT})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# slidemill_test(NAME SOURCES ... DEPS ...)
# One GoogleTest executable; every test runs headless with a private
# runtime folder and settings folder, so tests never touch the user's files.
function(slidemill_test name)
  cmake_parse_arguments(ARG "NO_QT" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_NO_QT)
    set(main GTest::gtest_main)
  else()
    # A QApplication on the offscreen platform with private XDG folders.
    set(main sm_testmain)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${main} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    SLIDEMILL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SLIDEMILL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
               TIMEOUT 300)
endfunction()
