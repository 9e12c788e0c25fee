# deflate_file_hex(PATH VARIABLE), in a script that writes OUTPUT: sets VARIABLE to the hex digits of the
# file's bytes as a raw deflate stream (the best compression), which a page
# unpacks with DecompressionStream("deflate-raw"). CMake writes gzip; its
# 10-byte header (which holds the time of writing) and its 8-byte trailer
# are cut off, so the same file always gives the same digits.
function(deflate_file_hex path variable)
  # Beside the script's OUTPUT, for the moment it takes.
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
