# Writes OUTPUT, the page's template as the drill page tool carries it
# (web/page_parts.h): TEMPLATE with the STYLE sheet, the SCRIPTS (joined in
# their order, "|" between their paths) and a security policy that allows
# that very style and script, by their SHA-256 hashes, and nothing else.
# Both builds run it on the same files, so their pages are alike byte for
# byte. PYTHON is the interpreter whose base64 spells the hashes.

cmake_minimum_required(VERSION 3.21)

function(source_hash text variable)
  string(SHA256 hex "${text}")
  execute_process(COMMAND "${PYTHON}" -c "import base64, sys; print(base64.b64encode(bytes.fromhex(sys.argv[1])).decode())" "${hex}"
                  OUTPUT_VARIABLE base64 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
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
