# The question bank's line reader, header lookup and item-line split.
set(MORIVANE_BANK_SOURCES
  bank_file.cpp
  bank_walk.cpp
)
list(TRANSFORM MORIVANE_BANK_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
