# The drill's logic needs no window: the program, the tools and the fuzzers
# compile it. Its commands drive the window and only the program has them.
set(MORIVANE_DRILL_SOURCES
  box_texts.cpp
  drill_state.cpp
  question.cpp
  random.cpp
)
set(MORIVANE_DRILL_WINDOW_SOURCES drill_commands.cpp)
list(TRANSFORM MORIVANE_DRILL_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM MORIVANE_DRILL_WINDOW_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
