# Build-time generators of the kit's resources. Each function adds generated
# C++ source (in the calling folder's build tree, never in the sources) to a
# target; call it in the folder that defines the target. The generated
# headers are found as "fonts/<NAME>.h" and "bitmaps/<NAME>.h" through an
# include folder that the functions add to the target (PUBLIC). The target
# must reach <kit/FontData.h> and <kit/BitmapData.h> (link it with kit).

# kit_add_font(<target> NAME <ident> TTF <file[@index]>... LINE_HEIGHT <n> BASELINE <n> BPP 2|4
#              [ROWS PACKED|BYTE] [SIZE <px>] [OVERFLOW <px>] [NAMESPACE <ns>]
#              [CHARS_FILE <utf-8 file>...] [RANGES <first-last>...] [CHARS <text>]
#              [FALLBACK <code>|none] [ELLIPSIS <code>|none] [DRAWN_AS <code>=<code>...])
# Renders the characters of the files, ranges and text from the first
# typeface that has each (the later ones are fallbacks) into the font
# `const kit::FontData <ident>`. Without SIZE the largest pixel size whose
# glyphs fit the line is used; OVERFLOW lets glyphs reach that many pixels
# below the line (for lines without room for descenders). FALLBACK defaults to '?', ELLIPSIS to U+2026.
# DRAWN_AS 0xBA=0xB0 gives the first character the glyph of the second.
function(kit_add_font target)
  cmake_parse_arguments(F "" "NAME;LINE_HEIGHT;BASELINE;BPP;ROWS;SIZE;OVERFLOW;NAMESPACE;CHARS;FALLBACK;ELLIPSIS"
                        "TTF;CHARS_FILE;RANGES;DRAWN_AS" ${ARGN})
  if(F_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kit_add_font: unknown arguments ${F_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required NAME TTF LINE_HEIGHT BASELINE BPP)
    if(NOT DEFINED F_${required})
      message(FATAL_ERROR "kit_add_font(${target}): ${required} is needed")
    endif()
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(cpp ${dir}/fonts/${F_NAME}.cpp)
  set(header ${dir}/fonts/${F_NAME}.h)
  set(args --name ${F_NAME} --out-cpp ${cpp} --out-header ${header} --header-include fonts/${F_NAME}.h
           --line-height ${F_LINE_HEIGHT} --baseline ${F_BASELINE} --bpp ${F_BPP})
  set(depends fontgen)
  foreach(ttf IN LISTS F_TTF)
    # A collection's face index stays on the argument, not on the dependency.
    string(REGEX REPLACE "@[0-9]+$" "" ttf_file "${ttf}")
    get_filename_component(ttf_file "${ttf_file}" ABSOLUTE)
    string(REGEX MATCH "@[0-9]+$" ttf_index "${ttf}")
    list(APPEND args --ttf "${ttf_file}${ttf_index}")
    list(APPEND depends "${ttf_file}")
  endforeach()
  foreach(file IN LISTS F_CHARS_FILE)
    get_filename_component(file "${file}" ABSOLUTE)
    list(APPEND args --chars-file "${file}")
    list(APPEND depends "${file}")
  endforeach()
  foreach(range IN LISTS F_RANGES)
    list(APPEND args --range "${range}")
  endforeach()
  foreach(pair IN LISTS F_DRAWN_AS)
    list(APPEND args --drawn-as "${pair}")
  endforeach()
  if(DEFINED F_CHARS)
    list(APPEND args --chars "${F_CHARS}")
  endif()
  if(DEFINED F_ROWS)
    string(TOLOWER "${F_ROWS}" rows)
    list(APPEND args --rows ${rows})
  endif()
  foreach(option SIZE OVERFLOW NAMESPACE FALLBACK ELLIPSIS)
    if(DEFINED F_${option})
      string(TOLOWER "${option}" flag)
      list(APPEND args --${flag} "${F_${option}}")
    endif()
  endforeach()
  add_custom_command(OUTPUT ${cpp} ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/fonts
    COMMAND fontgen ${args}
    DEPENDS ${depends}
    COMMENT "Generating font ${F_NAME}"
    VERBATIM)
  target_sources(${target} PRIVATE ${cpp} ${header})
  target_include_directories(${target} PUBLIC ${dir})
endfunction()

# kit_add_bitmaps(<target> NAME <ident> [NAMESPACE <ns>]
#                 BITMAPS <id> <file> <width> <height> ARGB8888|RGB565 ...)
# Rasterises each SVG (or reads each PNG, which must have the given size)
# into the database `const kit::BitmapData <ident>[<ident>Count]`, indexed
# by id, and `<ident>Table`, the same as pointers (for kit::ArrayBitmapDatabase);
# the ids must run 0 .. n-1.
function(kit_add_bitmaps target)
  cmake_parse_arguments(B "" "NAME;NAMESPACE" "BITMAPS" ${ARGN})
  if(B_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kit_add_bitmaps: unknown arguments ${B_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT DEFINED B_NAME OR NOT B_BITMAPS)
    message(FATAL_ERROR "kit_add_bitmaps(${target}): NAME and BITMAPS are needed")
  endif()
  list(LENGTH B_BITMAPS count)
  math(EXPR rest "${count} % 5")
  if(NOT rest EQUAL 0)
    message(FATAL_ERROR "kit_add_bitmaps(${target}): BITMAPS takes groups of id, file, width, height, format")
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(cpp ${dir}/bitmaps/${B_NAME}.cpp)
  set(header ${dir}/bitmaps/${B_NAME}.h)
  set(args --name ${B_NAME} --out-cpp ${cpp} --out-header ${header} --header-include bitmaps/${B_NAME}.h)
  if(DEFINED B_NAMESPACE)
    list(APPEND args --namespace ${B_NAMESPACE})
  endif()
  set(depends bitmapgen)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 5)
    math(EXPR i_file "${i} + 1")
    math(EXPR i_width "${i} + 2")
    math(EXPR i_height "${i} + 3")
    math(EXPR i_format "${i} + 4")
    list(GET B_BITMAPS ${i} id)
    list(GET B_BITMAPS ${i_file} file)
    list(GET B_BITMAPS ${i_width} width)
    list(GET B_BITMAPS ${i_height} height)
    list(GET B_BITMAPS ${i_format} format)
    get_filename_component(file "${file}" ABSOLUTE)
    list(APPEND args --bitmap ${id} "${file}" ${width} ${height} ${format})
    list(APPEND depends "${file}")
  endforeach()
  list(REMOVE_DUPLICATES depends)
  add_custom_command(OUTPUT ${cpp} ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/bitmaps
    COMMAND bitmapgen ${args}
    DEPENDS ${depends}
    COMMENT "Generating bitmap database ${B_NAME}"
    VERBATIM)
  target_sources(${target} PRIVATE ${cpp} ${header})
  target_include_directories(${target} PUBLIC ${dir})
endfunction()

# kit_rasterize_png(<new target> SVG <file> WIDTH <w> HEIGHT <h> OUTPUT <file.png>)
# Renders an SVG picture into a PNG file at build time (for pictures that a
# program loads at run time, such as a window's skin). The new target is
# built by default; make programs that need the file depend on it.
function(kit_rasterize_png name)
  cmake_parse_arguments(R "" "SVG;WIDTH;HEIGHT;OUTPUT" "" ${ARGN})
  foreach(required SVG WIDTH HEIGHT OUTPUT)
    if(NOT DEFINED R_${required})
      message(FATAL_ERROR "kit_rasterize_png(${name}): ${required} is needed")
    endif()
  endforeach()
  get_filename_component(svg "${R_SVG}" ABSOLUTE)
  get_filename_component(out_dir "${R_OUTPUT}" DIRECTORY)
  add_custom_command(OUTPUT ${R_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND bitmapgen --to-png ${svg} ${R_WIDTH} ${R_HEIGHT} ${R_OUTPUT}
    DEPENDS bitmapgen ${svg}
    COMMENT "Rendering ${R_OUTPUT}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${R_OUTPUT})
endfunction()
