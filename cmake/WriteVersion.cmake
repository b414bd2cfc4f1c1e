# Writes the version of every program, run at build time (cmake -P):
#   cmake -DSOURCE_DIR=<root> [-DHEADER=<file.h>] [-DTEXT=<file>] -P WriteVersion.cmake
# The version is the first line of <root>/VERSION; unless the commit checked
# out carries the release tag v<VERSION>, "+g<commit>" follows it (a tree
# without git history gives the bare number). HEADER gets
#   #define QRT9_VERSION "<version>"
# and TEXT the version on one line; either is rewritten only when it changes,
# so that a build after a new commit recompiles only what shows the version.
# Without HEADER and TEXT the version goes to standard output.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "WriteVersion.cmake needs -DSOURCE_DIR=<the repository's root>")
endif()
if(NOT EXISTS ${SOURCE_DIR}/VERSION)
  message(FATAL_ERROR "${SOURCE_DIR}/VERSION is missing: it holds the version of every program")
endif()
file(STRINGS ${SOURCE_DIR}/VERSION _lines LIMIT_COUNT 1)
string(STRIP "${_lines}" _number)
if(NOT _number MATCHES "^[0-9]+\\.[0-9]+(\\.[0-9]+)?$")
  message(FATAL_ERROR "${SOURCE_DIR}/VERSION must hold a version like 1.2.0, not '${_number}'")
endif()

set(_version ${_number})
find_program(_git git)
if(_git AND EXISTS ${SOURCE_DIR}/.git)
  execute_process(COMMAND ${_git} -C ${SOURCE_DIR} rev-parse --short=10 HEAD
                  OUTPUT_VARIABLE _commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _commit_rc)
  execute_process(COMMAND ${_git} -C ${SOURCE_DIR} tag --points-at HEAD
                  OUTPUT_VARIABLE _tags OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REPLACE "\n" ";" _tags "${_tags}")
  if(_commit_rc EQUAL 0 AND _commit AND NOT "v${_number}" IN_LIST _tags)
    set(_version "${_number}+g${_commit}")
  endif()
endif()

function(_write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} _old)
    if(_old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

# The number's parts, for Windows' version resources.
string(REPLACE "." ";" _parts "${_number}.0")
list(GET _parts 0 _major)
list(GET _parts 1 _minor)
list(GET _parts 2 _patch)
if(HEADER)
  string(CONCAT _content "#pragma once\n// Generated from VERSION by cmake/WriteVersion.cmake.\n"
         "#define QRT9_VERSION \"${_version}\"\n"
         "#define QRT9_VERSION_MAJOR ${_major}\n#define QRT9_VERSION_MINOR ${_minor}\n"
         "#define QRT9_VERSION_PATCH ${_patch}\n")
  _write_if_changed(${HEADER} "${_content}")
endif()
if(TEXT)
  _write_if_changed(${TEXT} "${_version}\n")
endif()
if(NOT HEADER AND NOT TEXT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${_version}")
endif()
