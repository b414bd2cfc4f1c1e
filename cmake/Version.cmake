# The version of every program, from the file VERSION at the root (see
# WriteVersion.cmake). Including this file makes, once per build tree:
#   qrt9_version         an INTERFACE library: linking it gives
#                        #include "qrt9_version.h" (QRT9_VERSION) and makes
#                        the header before the program is compiled;
#   QRT9_VERSION_FILE    <build>/version.txt, the version on one line (for
#                        packaging scripts).
# Both are renewed at every build, so a new commit shows without a new
# configure.
if(TARGET qrt9_version)
  return()
endif()
get_filename_component(_qrt9_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(QRT9_VERSION_FILE ${CMAKE_BINARY_DIR}/version.txt)
set(_qrt9_version_header ${CMAKE_BINARY_DIR}/version/qrt9_version.h)
add_custom_target(qrt9_version_files
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${_qrt9_root} -DHEADER=${_qrt9_version_header} -DTEXT=${QRT9_VERSION_FILE}
          -P ${CMAKE_CURRENT_LIST_DIR}/WriteVersion.cmake
  BYPRODUCTS ${_qrt9_version_header} ${QRT9_VERSION_FILE}
  COMMENT "" VERBATIM)
add_library(qrt9_version INTERFACE)
target_include_directories(qrt9_version INTERFACE ${CMAKE_BINARY_DIR}/version)
add_dependencies(qrt9_version qrt9_version_files)
# Known at configure time too (file names, package metadata).
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${_qrt9_root} -DHEADER=${_qrt9_version_header}
                        -DTEXT=${QRT9_VERSION_FILE} -P ${CMAKE_CURRENT_LIST_DIR}/WriteVersion.cmake
                COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${QRT9_VERSION_FILE} QRT9_VERSION LIMIT_COUNT 1)
