# The browser build's settings (included from the top CMakeLists.txt under emcmake).
# DAZZLE_WEB_DEPS: the prefix tools/web/build-deps.sh installed the libraries into.
# DAZZLE_WEB_THREADS: the threaded game (dazzle-mt, for a page served cross-origin isolated), a build of
#   its own as every object in it is compiled for shared memory; its libraries are the --threads set.
option(DAZZLE_WEB_THREADS "build the threaded game for isolated pages" OFF)
if(DAZZLE_WEB_THREADS)
  set(DAZZLE_WEB_DEPS_DEFAULT ${CMAKE_BINARY_DIR}/deps/prefix-mt)
else()
  set(DAZZLE_WEB_DEPS_DEFAULT ${CMAKE_BINARY_DIR}/deps/prefix)
endif()
set(DAZZLE_WEB_DEPS ${DAZZLE_WEB_DEPS_DEFAULT} CACHE PATH "WebAssembly libraries (tools/web/build-deps.sh)")
if(NOT EXISTS ${DAZZLE_WEB_DEPS}/lib/pkgconfig/sdl2.pc)
  message(FATAL_ERROR "No WebAssembly libraries in ${DAZZLE_WEB_DEPS}: run tools/web/build-deps.sh first")
endif()
# pkg-config and find_package look in the prefix only: the build machine's own libraries are for the
# native build. The prefix is added as a find root, as the toolchain confines searches to its sysroot.
set(ENV{PKG_CONFIG_LIBDIR} ${DAZZLE_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH ${DAZZLE_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${DAZZLE_WEB_DEPS})
set(ZLIB_ROOT ${DAZZLE_WEB_DEPS})

# The game catches exceptions (a failing frame handler is logged and the frame goes on), which
# emscripten turns off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The libc++ of Debian's emscripten lacks <coroutine> (it has the experimental one) and a few C++20
# functions: engine/platform/web fills them in (see the headers there).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/engine/platform/web/include)
add_compile_options(-include ${CMAKE_SOURCE_DIR}/engine/platform/web/LibraryGaps.h)
# A task that awaits another hands over by a tail call (symmetric transfer), which WebAssembly has as a
# feature of its own; every browser this game targets has it.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Only those hand-overs are tail calls. This clang would also turn ordinary calls in tail position into
# tail calls, and a tail call frees the caller's stack frame in linear memory before the callee runs:
# an argument the caller built there (a struct or object passed by value goes by its address) is then
# overwritten under the callee (the end screen's first bubble read a freed shared pointer).
add_compile_options(-fno-optimize-sibling-calls)
# Threads: a pool of workers loaded before main, one per decoding thread the engine starts (half the
# cores, one to four: engine/platform/WorkerThreads.cpp, which also never asks for more than the pool
# holds). Nothing else in the game starts a thread (SDL's audio in a page runs on the main thread).
# The main loop and the storage syncs stay on the main thread: main is not moved to a worker.
# Growing memory with threads makes JavaScript's reads of it slower (emcc warns); only the glue reads it.
if(DAZZLE_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread "-sPTHREAD_POOL_SIZE=Math.min(4,Math.max(1,navigator.hardwareConcurrency>>1))"
    -Wno-pthreads-mem-growth)
endif()
set(DAZZLE_TESTS OFF CACHE BOOL "" FORCE)
set(DAZZLE_BENCH OFF CACHE BOOL "" FORCE)
