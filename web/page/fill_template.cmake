# Writes OUTPUT, the page's template as the drill page tool carries it
# (web/page_parts.h): TEMPLATE with the STYLE sheet, the SCRIPTS (joined in
# their order, "|" between their paths) and a security policy that allows
# that very style and script, by their SHA-256 hashes, and nothing else.
# Both builds run it on the same files, so their pages are alike byte for
# byte.

cmake_minimum_required(VERSION 3.21)

# The standard base64 of the bytes that a string of hex digits spells.
function(hex_to_base64 hex variable)
  set(digits "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(text "")
  set(at 0)
  while(at LESS length)
    math(EXPR left "${length} - ${at}")
    if(left GREATER 6)
      set(left 6)
    endif()
    string(SUBSTRING "${hex}" ${at} ${left} group)
    math(EXPR bytes "${left} / 2")
    while(left LESS 6)
      string(APPEND group "0")
      math(EXPR left "${left} + 1")
    endwhile()
    math(EXPR value "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${digits}" ${index} 1 digit)
      string(APPEND text "${digit}")
    endforeach()
    if(bytes EQUAL 1)
      string(REGEX REPLACE "..$" "==" text "${text}")
    elseif(bytes EQUAL 2)
      string(REGEX REPLACE ".$" "=" text "${text}")
    endif()
    math(EXPR at "${at} + 6")
  endwhile()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

function(source_hash text variable)
  string(SHA256 hex "${text}")
  hex_to_base64("${hex}" base64)
  set(${variable} "'sha256-${base64}'" PARENT_SCOPE)
endfunction()

file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(script "")
foreach(path IN LISTS scripts)
  file(READ "${path}" part)
  string(APPEND script "${part}")
endforeach()
if(script MATCHES "</script" OR style MATCHES "</style")
  message(FATAL_ERROR "the page's script or style would end its element")
endif()
source_hash("${script}" script_hash)
source_hash("${style}" style_hash)
# Nothing may be fetched, framed, sent or submitted: the page needs nothing
# but itself. The core's module is compiled from bytes ('wasm-unsafe-eval').
set(policy "default-src 'none'; script-src ${script_hash} 'wasm-unsafe-eval'; style-src ${style_hash}; img-src 'none'; media-src 'none'; font-src 'none'; connect-src 'none'; object-src 'none'; frame-src 'none'; worker-src 'none'; manifest-src 'none'; form-action 'none'; base-uri 'none'")
string(REPLACE "@CSP@" "${policy}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")

# Only a changed template is written, so that an unchanged one is not
# built in anew.
file(WRITE "${OUTPUT}.new" "${page}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
