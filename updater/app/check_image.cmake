# Copies an edition's image into the build tree, refusing a missing or empty
# file or one larger than its flash area.
# Used as: cmake -DIN=... -DOUT=... [-DAREA=... -DAREA_NAME=...] -P check_image.cmake
if(NOT EXISTS "${IN}")
  message(FATAL_ERROR "Firmware image ${IN} does not exist")
endif()
file(SIZE "${IN}" size)
if(size EQUAL 0)
  message(FATAL_ERROR "Firmware image ${IN} is empty: an edition cannot carry an empty image")
endif()
# AREA (optional, bytes): the flash area the padded image must fit.
if(AREA)
  math(EXPR area "${AREA}")
  math(EXPR padded "((${size} + 16383) / 16384) * 16384")
  if(padded GREATER area)
    message(FATAL_ERROR "Firmware image ${IN} (${size} bytes) does not fit the ${AREA_NAME} of ${area} bytes")
  endif()
endif()
configure_file("${IN}" "${OUT}" COPYONLY)
