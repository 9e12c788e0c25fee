# The line break class of every character of the Basic Multilingual Plane,
# from Unicode's own LineBreak.txt (Debian's unicode-data), as a C++ source
# that the build writes: the question box breaks its lines by these classes.
#   morivane_line_break_classes(VARIABLE) sets VARIABLE to the source's path.
set(MORIVANE_LINE_BREAK_DATA /usr/share/unicode/LineBreak.txt CACHE FILEPATH "Unicode's LineBreak.txt")

function(morivane_line_break_classes variable)
  set(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
  if(NOT EXISTS ${MORIVANE_LINE_BREAK_DATA})
    message(FATAL_ERROR "${MORIVANE_LINE_BREAK_DATA} is missing: scripts/setup installs it (unicode-data)")
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/line_break_classes.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DDATA=${MORIVANE_LINE_BREAK_DATA} -DOUTPUT=${source}
            -P ${root}/text/write_line_break_classes.cmake
    DEPENDS ${MORIVANE_LINE_BREAK_DATA} ${root}/text/write_line_break_classes.cmake
    VERBATIM)
  set(${variable} ${source} PARENT_SCOPE)
endfunction()
