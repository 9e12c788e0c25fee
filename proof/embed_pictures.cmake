# Writes OUTPUT, a C++ source that holds the bytes of every .bmp file of
# PICTURE_DIR, as they are and deflated, so that the proof page and the
# drill page carry
# the very files that the resource script gives the drill. Both builds run
# the same script on the same files, so they embed the same bytes.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/deflate-file.cmake)
set(source "// Written by proof/embed_pictures.cmake from res/*.bmp: do not edit.\n")
string(APPEND source "#include \"proof/picture_files.h\"\n\nnamespace proof {\nnamespace {\n")
file(GLOB pictures "${PICTURE_DIR}/*.bmp")
list(SORT pictures)
set(table "")
foreach(path IN LISTS pictures)
  get_filename_component(name "${path}" NAME_WE)
  string(MAKE_C_IDENTIFIER "picture_${name}" identifier)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND source "const unsigned char ${identifier}[] = {\n${bytes}};\n")
  deflate_file_hex("${path}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
  string(APPEND source "const unsigned char ${identifier}_deflated[] = {\n${bytes}};\n")
  string(APPEND table "    {\"${name}\", ${identifier}, sizeof ${identifier}, ${identifier}_deflated, sizeof ${identifier}_deflated},\n")
endforeach()
list(LENGTH pictures count)
string(APPEND source "}  // namespace\n\nconst PictureFile PICTURE_FILES[] = {\n${table}};\n")
string(APPEND source "const int PICTURE_FILE_COUNT = ${count};\n\n}  // namespace proof\n")
# Only a changed source is written, so that an unchanged one is not rebuilt.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL source)
  file(WRITE "${OUTPUT}" "${source}")
endif()
