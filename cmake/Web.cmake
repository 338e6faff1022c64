# The browser build's settings (included from the top CMakeLists.txt under emcmake).
# DAZZLE_WEB_DEPS: the prefix tools/web/build-deps.sh installed the libraries into.
set(DAZZLE_WEB_DEPS ${CMAKE_BINARY_DIR}/deps/prefix CACHE PATH "WebAssembly libraries (tools/web/build-deps.sh)")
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
set(DAZZLE_TESTS OFF CACHE BOOL "" FORCE)
set(DAZZLE_BENCH OFF CACHE BOOL "" FORCE)
