# The table by which the importer compares names and answers loosely, written
# by the build from Unicode's data (cmake/make-name-fold-table.py).
#   morivane_name_fold_table(VARIABLE) sets VARIABLE to the source's path.
function(morivane_name_fold_table variable)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make-name-fold-table.py)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/name_fold_table.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND ${Python3_EXECUTABLE} ${script} ${source}
    DEPENDS ${script}
    VERBATIM)
  set(${variable} ${source} PARENT_SCOPE)
endfunction()
