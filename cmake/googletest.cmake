# GoogleTest, as the targets GTest::gtest and GTest::gtest_main.
#   morivane_googletest()
# The native build takes Debian's build of it (libgtest-dev). The Windows and
# WebAssembly builds, which no such build serves, and the sanitized build,
# which instruments every object (cmake/sanitizers.cmake), compile Debian's
# sources of the same version (googletest) with the build's own flags, as
# GoogleTest's generic build does: one source for the library, one for its
# main.
function(morivane_googletest)
  if(NOT CMAKE_CROSSCOMPILING AND NOT MORIVANE_SANITIZE)
    find_package(GTest CONFIG REQUIRED)
    return()
  endif()
  set(sources /usr/src/googletest/googletest)
  if(NOT EXISTS ${sources}/src/gtest-all.cc)
    message(FATAL_ERROR "no GoogleTest sources in ${sources}: scripts/setup installs them (googletest)")
  endif()
  add_library(gtest STATIC EXCLUDE_FROM_ALL ${sources}/src/gtest-all.cc)
  target_include_directories(gtest SYSTEM PUBLIC ${sources}/include)
  target_include_directories(gtest PRIVATE ${sources})
  if(MORIVANE_WASM)
    # WASI has no threads, nor file descriptors to redirect the output
    # streams with.
    target_compile_definitions(gtest PUBLIC GTEST_HAS_PTHREAD=0 GTEST_HAS_STREAM_REDIRECTION=0)
  endif()
  add_library(gtest_main STATIC EXCLUDE_FROM_ALL ${sources}/src/gtest_main.cc)
  target_link_libraries(gtest_main PUBLIC gtest)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endfunction()
