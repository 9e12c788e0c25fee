# The drill's logic needs no window: with the bank that it reads and the
# picture set's names it is the core, morivane_core, on which the program,
# the tools and the fuzzers build. Its commands drive the window and only
# the program has them.
include(${CMAKE_CURRENT_LIST_DIR}/../bank/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../picture/sources.cmake)
set(MORIVANE_DRILL_SOURCES
  box_texts.cpp
  drill_state.cpp
  question.cpp
  random.cpp
)
set(MORIVANE_DRILL_WINDOW_SOURCES drill_commands.cpp)
list(TRANSFORM MORIVANE_DRILL_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM MORIVANE_DRILL_WINDOW_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

add_library(morivane_core STATIC ${MORIVANE_BANK_SOURCES} ${MORIVANE_DRILL_SOURCES} ${MORIVANE_PICTURE_SET_SOURCES})
# The question box reads the characters of its text.
target_link_libraries(morivane_core PUBLIC morivane_text PRIVATE morivane_warnings)
if(WIN32)
  target_compile_definitions(morivane_core PUBLIC NOMINMAX)
endif()
