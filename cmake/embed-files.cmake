# The one step that builds files into a program: it writes a C++ source in
# which each file is an assets::EmbeddedFile (assets/embedded_file.h), its
# bytes as they are, deflated, or both. Included, this file gives the
# function; run with -P by the function's command, it writes the source.
# Both builds run it on the same files, so they carry the same bytes.
#
#   morivane_embed_files(OUTPUT HEADER header NAMESPACE namespace
#                        {TABLE name [COUNT name] | OBJECT name}
#                        [WITHOUT_EXTENSIONS] [FORMS BYTES|DEFLATED...]
#                        FILES file...)
# OUTPUT defines, in the namespace, what the header declares: the table
# name[] of the files in their order (and the const int count of them), or
# the one file as the object name. A file's name is its file name, without
# its extension with WITHOUT_EXTENSIONS. FORMS gives both by default.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  function(morivane_embed_files output)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WITHOUT_EXTENSIONS" "HEADER;NAMESPACE;TABLE;COUNT;OBJECT" "FORMS;FILES")
    if(NOT arg_FORMS)
      set(arg_FORMS BYTES DEFLATED)
    endif()
    # Lists go to the script with "|" between their entries, since a ";"
    # would part them into arguments of their own.
    string(REPLACE ";" "|" files "${arg_FILES}")
    string(REPLACE ";" "|" forms "${arg_FORMS}")
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DHEADER=${arg_HEADER} -DNAMESPACE=${arg_NAMESPACE}
              -DTABLE=${arg_TABLE} -DCOUNT=${arg_COUNT} -DOBJECT=${arg_OBJECT}
              -DWITHOUT_EXTENSIONS=${arg_WITHOUT_EXTENSIONS} -DFORMS=${forms} -DFILES=${files}
              -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
      DEPENDS ${arg_FILES} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
      VERBATIM)
  endfunction()
  return()
endif()

cmake_minimum_required(VERSION 3.21)

# The hex digits of the file's bytes as a raw deflate stream (the best
# compression), which a page unpacks with DecompressionStream("deflate-raw").
# CMake writes gzip; its 10-byte header (which holds the time of writing)
# and its 8-byte trailer are cut off, so the same file always gives the
# same digits.
function(deflate_file_hex path variable)
  # Beside OUTPUT, for the moment it takes.
  get_filename_component(name "${path}" NAME)
  set(packed "${OUTPUT}.${name}.gz")
  file(ARCHIVE_CREATE OUTPUT "${packed}" PATHS "${path}" FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
  file(READ "${packed}" hex HEX)
  file(REMOVE "${packed}")
  string(SUBSTRING "${hex}" 0 8 magic)
  if(NOT magic STREQUAL "1f8b0800")
    message(FATAL_ERROR "${path}: not the gzip stream without names that was expected")
  endif()
  string(LENGTH "${hex}" digits)
  math(EXPR deflated "${digits} - 20 - 16")
  string(SUBSTRING "${hex}" 20 ${deflated} hex)
  set(${variable} "${hex}" PARENT_SCOPE)
endfunction()

# The array NAME of the bytes that the hex digits spell, as unsigned bytes
# (a char array would not take those from 0x80 up), and its size. A zero
# byte closes it, outside its size, so that no array is empty.
function(hex_array hex name source size)
  string(LENGTH "${hex}" digits)
  math(EXPR bytes "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," array "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n" array "${array}")
  set(${source} "${${source}}const unsigned char ${name}[] = {\n${array}0};\n" PARENT_SCOPE)
  set(${size} ${bytes} PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" forms "${FORMS}")
if(OBJECT)
  list(LENGTH files count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the object ${OBJECT} is one file, not ${count}")
  endif()
endif()
set(arrays "")
set(entries "")
set(index 0)
foreach(path IN LISTS files)
  set(bytes "nullptr, 0")
  set(deflated "nullptr, 0")
  if("BYTES" IN_LIST forms)
    file(READ "${path}" hex HEX)
    hex_array("${hex}" FILE_${index} arrays size)
    set(bytes "FILE_${index}, ${size}")
  endif()
  if("DEFLATED" IN_LIST forms)
    deflate_file_hex("${path}" hex)
    hex_array("${hex}" FILE_${index}_DEFLATED arrays size)
    set(deflated "FILE_${index}_DEFLATED, ${size}")
  endif()
  if(WITHOUT_EXTENSIONS)
    get_filename_component(name "${path}" NAME_WE)
  else()
    get_filename_component(name "${path}" NAME)
  endif()
  list(APPEND entries "{\"${name}\", ${bytes}, ${deflated}}")
  math(EXPR index "${index} + 1")
endforeach()

set(source "// Written by cmake/embed-files.cmake: do not edit.\n#include \"${HEADER}\"\n\n")
string(APPEND source "namespace ${NAMESPACE} {\n\nnamespace {\n\n${arrays}\n}  // namespace\n\n")
if(OBJECT)
  string(APPEND source "const assets::EmbeddedFile ${OBJECT} = ${entries};\n")
else()
  list(JOIN entries ",\n    " table)
  string(APPEND source "const assets::EmbeddedFile ${TABLE}[] = {\n    ${table},\n};\n")
  if(COUNT)
    string(APPEND source "const int ${COUNT} = ${index};\n")
  endif()
endif()
string(APPEND source "\n}  // namespace ${NAMESPACE}\n")
# Only a changed source is written, so that an unchanged one is not rebuilt.
file(WRITE "${OUTPUT}.new" "${source}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
