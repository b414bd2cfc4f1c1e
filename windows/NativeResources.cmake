# The resource generators' functions for the Windows cross build: instead of
# running a generator, each takes what the native build generated for the
# same folder (the folder's generated/ sources and include folder, or the
# rendered file), so the cross build never builds or runs a generator and
# both editions draw from the very same data.

# The native build's counterpart of the current binary folder.
function(_qrt9_native_dir out)
  file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  set(${out} ${QRT9_NATIVE_BINARY_DIR}/${rel} PARENT_SCOPE)
endfunction()

# Adds the native folder's generated sources to `target`, once per target and folder.
function(_qrt9_take_generated target)
  _qrt9_native_dir(native)
  set(generated ${native}/generated)
  get_property(done GLOBAL PROPERTY _QRT9_TAKEN_${target})
  if(generated IN_LIST done)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _QRT9_TAKEN_${target} ${generated})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${generated}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "no generated sources in ${generated}: build the native tree first")
  endif()
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PUBLIC ${generated})
endfunction()

function(kit_add_font target)
  _qrt9_take_generated(${target})
endfunction()

function(kit_add_bitmaps target)
  _qrt9_take_generated(${target})
endfunction()

function(qrt9_generate_texts target)
  _qrt9_take_generated(${target})
endfunction()

# A rendered picture: copied from the same place in the native build (the
# programs' folder there is bin/).
function(kit_rasterize_png name)
  cmake_parse_arguments(R "" "SVG;WIDTH;HEIGHT;OUTPUT" "" ${ARGN})
  file(RELATIVE_PATH rel ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${R_OUTPUT})
  if(rel MATCHES "^\\.\\.")
    file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR} ${R_OUTPUT})
    set(native ${QRT9_NATIVE_BINARY_DIR}/${rel})
  else()
    set(native ${QRT9_NATIVE_BINARY_DIR}/bin/${rel})
  endif()
  add_custom_command(OUTPUT ${R_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E copy ${native} ${R_OUTPUT}
    DEPENDS ${native}
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${R_OUTPUT})
endfunction()
