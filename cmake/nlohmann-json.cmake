# nlohmann's JSON for Modern C++, header-only, from Debian's
# nlohmann-json3-dev, as the target nlohmann_json_headers.
#   morivane_nlohmann_json()
# The Windows and WebAssembly compilers must not search the host's
# /usr/include, whose C library is not theirs: the build copies the
# library's own folder alone into the build tree and includes that.
function(morivane_nlohmann_json)
  if(TARGET nlohmann_json_headers)
    return()
  endif()
  find_path(MORIVANE_NLOHMANN_JSON nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
  if(NOT MORIVANE_NLOHMANN_JSON)
    message(FATAL_ERROR "no nlohmann/json.hpp in /usr/include: scripts/setup installs it (nlohmann-json3-dev)")
  endif()
  set(copy ${CMAKE_BINARY_DIR}/nlohmann-json)
  file(COPY ${MORIVANE_NLOHMANN_JSON}/nlohmann DESTINATION ${copy})
  add_library(nlohmann_json_headers INTERFACE)
  target_include_directories(nlohmann_json_headers SYSTEM INTERFACE ${copy})
  # Without its conversions of std::filesystem paths, which no JSON of ours
  # holds and the WebAssembly build's libc++ lacks.
  target_compile_definitions(nlohmann_json_headers INTERFACE JSON_HAS_FILESYSTEM=0 JSON_HAS_EXPERIMENTAL_FILESYSTEM=0)
endfunction()
