# Code page 932 to and from UTF-8: the shared part, then each platform's
# own conversion; and the line break classes of the characters, whose table
# the build writes (cmake/line-break-classes.cmake).
set(MORIVANE_TEXT_CODEC_SOURCES cp932.cpp line_break.cpp unicode.cpp)
set(MORIVANE_TEXT_CODEC_HOST_SOURCES cp932_iconv.cpp)
set(MORIVANE_TEXT_CODEC_WINDOWS_SOURCES cp932_windows.cpp)
foreach(list MORIVANE_TEXT_CODEC_SOURCES MORIVANE_TEXT_CODEC_HOST_SOURCES MORIVANE_TEXT_CODEC_WINDOWS_SOURCES)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
