# Copies an edition's image into the build tree, refusing a missing or empty
# file. Used as: cmake -DIN=... -DOUT=... -P check_image.cmake
if(NOT EXISTS "${IN}")
  message(FATAL_ERROR "Firmware image ${IN} does not exist")
endif()
file(SIZE "${IN}" size)
if(size EQUAL 0)
  message(FATAL_ERROR "Firmware image ${IN} is empty: an edition cannot carry an empty image")
endif()
configure_file("${IN}" "${OUT}" COPYONLY)
