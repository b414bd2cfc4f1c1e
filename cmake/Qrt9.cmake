# Small helpers shared by every folder's CMakeLists.txt.

# This file's folder, for helpers that find the sources from it.
set(_QRT9_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# The version of every program (the target qrt9_version, QRT9_VERSION).
include(${CMAKE_CURRENT_LIST_DIR}/Version.cmake)

# qrt9_add_subdirs(DIR): adds DIR when it has a CMakeLists.txt, else every
# immediate child of DIR that has one (in name order). Lets each area own its
# own CMakeLists.txt without editing a shared list.
function(qrt9_add_subdirs dir)
  set(abs ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(EXISTS ${abs}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${abs} ${abs}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${abs}/${child} AND EXISTS ${abs}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# qrt9_add_child_dirs(): adds every immediate child of the current folder that
# has a CMakeLists.txt, in name order.
function(qrt9_add_child_dirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# qrt9_unit_test(NAME SOURCES src... LIBS lib... [LABELS label...])
# A GoogleTest program run by ctest with the label "unit" (the sanitizer
# build runs exactly these). The target "unit_tests" builds all of them.
function(qrt9_unit_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "unit;${T_LABELS}"
    ENVIRONMENT "QRT9_TEST_ARTIFACTS=${CMAKE_BINARY_DIR}/test-artifacts")
  set_property(GLOBAL APPEND PROPERTY QRT9_UNIT_TESTS ${name})
endfunction()

# qrt9_benchmark(NAME SOURCES src... LIBS lib...): a Google Benchmark program.
function(qrt9_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_property(GLOBAL APPEND PROPERTY QRT9_BENCHMARKS ${name})
endfunction()

function(qrt9_finish_unit_tests)
  get_property(tests GLOBAL PROPERTY QRT9_UNIT_TESTS)
  add_custom_target(unit_tests)
  if(tests)
    add_dependencies(unit_tests ${tests})
  endif()
  get_property(benches GLOBAL PROPERTY QRT9_BENCHMARKS)
  add_custom_target(benchmarks)
  if(benches)
    add_dependencies(benchmarks ${benches})
  endif()
  # The list of benchmark programs that `make bench` runs, one path a line.
  set(lines "")
  foreach(b IN LISTS benches)
    string(APPEND lines "$<TARGET_FILE:${b}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/benchmarks.txt CONTENT "${lines}")
endfunction()

# qrt9_layer(<target> <folder> [INTERFACE]): the one include root through
# which the code of gfx/<folder> is reached ("<folder>/File.h"), public on
# <target>. The root is a folder of the build tree that holds nothing but a
# link to gfx/<folder>, so a library sees exactly the folders of the
# libraries it links: a back-include (a widget including a screen, the model
# a widget) does not compile.
function(qrt9_layer target folder)
  set(scope PUBLIC)
  if(ARGN STREQUAL "INTERFACE")
    set(scope INTERFACE)
  endif()
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  # The gfx folder beside this file's folder: the same for the native build and
  # the cross builds, whose projects start elsewhere in the tree.
  get_filename_component(gfx ${_QRT9_CMAKE_DIR}/../gfx ABSOLUTE)
  if(NOT EXISTS ${root}/${folder})
    file(REMOVE ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${gfx}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
