# The picture set's lookup needs no window: the program, the tools and the
# fuzzers compile it. The window layouts and the paint of the picture band
# are the program's only.
set(MORIVANE_PICTURE_SET_SOURCES picture_set.cpp)
set(MORIVANE_PICTURE_SOURCES
  layouts.cpp
  paint.cpp
)
list(TRANSFORM MORIVANE_PICTURE_SET_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM MORIVANE_PICTURE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
