# HTML's character references and the close forms of the letters that code
# page 932 lacks, written by the build from Python's copies of the standard
# tables (tools/make-html-entities.py, tools/make-close-letters.py).
#   morivane_letter_tables(VARIABLE) sets VARIABLE to the sources' paths.
function(morivane_letter_tables variable)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(sources)
  foreach(table html-entities close-letters)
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
