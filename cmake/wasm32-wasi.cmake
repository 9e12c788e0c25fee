# Cross build for WebAssembly (wasm32-wasi) with Debian's clang, lld,
# wasi-libc and libc++: the drill core of the browser drill, and the
# portable tests, which run under node's WASI.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(MORIVANE_WASM ON)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_AR llvm-ar CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib CACHE FILEPATH "")

# Small code for the page: no exceptions and no run-time type information,
# which wasi's libc++ does without. -O2 rather than -Oz: the page's first
# question waits for the module's count and walk of the bank, and at -O2 the
# module reads a 1 MiB bank some milliseconds sooner, for about 10 KB more
# of module.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -fno-rtti")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# Every test program runs under node's WASI (tests/web/run-wasi.mjs).
find_program(MORIVANE_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MORIVANE_NODE} ${CMAKE_CURRENT_LIST_DIR}/../tests/web/run-wasi.mjs)
