# The window layouts and the paint of the picture band.
set(MORIVANE_PICTURE_SOURCES
  layouts.cpp
  paint.cpp
)
list(TRANSFORM MORIVANE_PICTURE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
