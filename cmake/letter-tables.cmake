# Tables of letters, written by the build from Python's copies of the
# standard tables: html-entities, HTML's character references
# (tools/make-html-entities.py), for the exchange formats; close-letters,
# the close forms of the letters that code page 932 lacks
# (tools/make-close-letters.py), for text/.
#   morivane_letter_tables(VARIABLE TABLE...) sets VARIABLE to the sources' paths.
function(morivane_letter_tables variable)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(sources)
  foreach(table ${ARGN})
    string(REPLACE "-" "_" name ${table})
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/make-${table}.py)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}_table.cpp)
    add_custom_command(OUTPUT ${source}
      COMMAND ${Python3_EXECUTABLE} ${script} ${source}
      DEPENDS ${script}
      VERBATIM)
    list(APPEND sources ${source})
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()
