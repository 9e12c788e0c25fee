# Code page 932 to and from UTF-8: the shared part, then each platform's
# own conversion: iconv on the host, the code page functions on Windows, and
# for WebAssembly tables made from the host's iconv by the table maker; the
# line break classes of the characters, whose table the build writes
# (cmake/line-break-classes.cmake); the close forms of the letters that code
# page 932 lacks (cmake/letter-tables.cmake) and the reading of a text in
# any encoding, which the importer and the drill page share; and base64 and
# HTML's references, in which the tools write their pages. Only program
# texts are compiled as code page 932, so nothing here is.
set(MORIVANE_TEXT_CODEC_SOURCES base64.cpp close_letters.cpp cp932.cpp html_escape.cpp input_decoder.cpp line_break.cpp
  unicode.cpp)
set(MORIVANE_TEXT_CODEC_HOST_SOURCES cp932_iconv.cpp)
set(MORIVANE_TEXT_CODEC_WINDOWS_SOURCES cp932_windows.cpp)
set(MORIVANE_TEXT_CODEC_TABLE_SOURCES cp932_table.cpp)
set(MORIVANE_TEXT_TABLE_MAKER_SOURCES make_cp932_table.cpp)
foreach(list MORIVANE_TEXT_CODEC_SOURCES MORIVANE_TEXT_CODEC_HOST_SOURCES MORIVANE_TEXT_CODEC_WINDOWS_SOURCES
             MORIVANE_TEXT_CODEC_TABLE_SOURCES MORIVANE_TEXT_TABLE_MAKER_SOURCES)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()

get_filename_component(checkout ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
include(${checkout}/cmake/line-break-classes.cmake)
morivane_line_break_classes(line_break_classes)
include(${checkout}/cmake/letter-tables.cmake)
morivane_letter_tables(close_letters close-letters)
if(WIN32)
  set(platform_sources ${MORIVANE_TEXT_CODEC_WINDOWS_SOURCES})
elseif(MORIVANE_WASM)
  # wasi-libc has no iconv: the tables come from the host's, made by a host
  # program built and run here with the host's own compiler.
  find_program(MORIVANE_HOST_CXX NAMES c++ g++ REQUIRED)
  set(table_maker ${CMAKE_CURRENT_BINARY_DIR}/make-cp932-table)
  set(table_data ${CMAKE_CURRENT_BINARY_DIR}/cp932_table_data.cpp)
  add_custom_command(OUTPUT ${table_data}
    COMMAND ${MORIVANE_HOST_CXX} -std=c++17 -O1 -I${checkout} -o ${table_maker}
            ${MORIVANE_TEXT_TABLE_MAKER_SOURCES} ${MORIVANE_TEXT_CODEC_HOST_SOURCES}
    COMMAND ${table_maker} > ${table_data}
    DEPENDS ${MORIVANE_TEXT_TABLE_MAKER_SOURCES} ${MORIVANE_TEXT_CODEC_HOST_SOURCES}
            ${CMAKE_CURRENT_LIST_DIR}/cp932.h ${CMAKE_CURRENT_LIST_DIR}/cp932_backend.h
            ${CMAKE_CURRENT_LIST_DIR}/cp932_table.h
    COMMENT "Making the code page 932 tables from the host's iconv"
    VERBATIM)
  set(platform_sources ${MORIVANE_TEXT_CODEC_TABLE_SOURCES} ${table_data})
else()
  set(platform_sources ${MORIVANE_TEXT_CODEC_HOST_SOURCES})
endif()
add_library(morivane_text STATIC ${MORIVANE_TEXT_CODEC_SOURCES} ${platform_sources} ${line_break_classes}
  ${close_letters})
# Our files include one another by their paths from the checkout's root,
# and every other library of the program and the tools links this one.
target_include_directories(morivane_text PUBLIC ${checkout})
target_link_libraries(morivane_text PRIVATE morivane_warnings)
