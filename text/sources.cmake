# Code page 932 to and from UTF-8: the shared part, then each platform's
# own conversion: iconv on the host, the code page functions on Windows, and
# for WebAssembly tables made from the host's iconv by the table maker; the
# line break classes of the characters, whose table the build writes
# (cmake/line-break-classes.cmake); and base64 and HTML's references, in
# which the tools write their pages.
set(MORIVANE_TEXT_CODEC_SOURCES base64.cpp cp932.cpp html_escape.cpp line_break.cpp unicode.cpp)
set(MORIVANE_TEXT_CODEC_HOST_SOURCES cp932_iconv.cpp)
set(MORIVANE_TEXT_CODEC_WINDOWS_SOURCES cp932_windows.cpp)
set(MORIVANE_TEXT_CODEC_TABLE_SOURCES cp932_table.cpp)
set(MORIVANE_TEXT_TABLE_MAKER_SOURCES make_cp932_table.cpp)
foreach(list MORIVANE_TEXT_CODEC_SOURCES MORIVANE_TEXT_CODEC_HOST_SOURCES MORIVANE_TEXT_CODEC_WINDOWS_SOURCES
             MORIVANE_TEXT_CODEC_TABLE_SOURCES MORIVANE_TEXT_TABLE_MAKER_SOURCES)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
