# The main window, which the program and its window tests share; the entry
# point is the program's own.
set(MORIVANE_APP_SOURCES main_window.cpp)
list(TRANSFORM MORIVANE_APP_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
