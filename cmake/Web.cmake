# The browser build's settings, for emscripten (scripts/web configures it with emcmake).
#
# nlohmann-json is header-only: its headers are taken from the build machine's package through
# a folder that holds only them (the whole of /usr/include would bring the machine's C library
# into the WebAssembly build).
set(DELVON_TESTS OFF CACHE BOOL "" FORCE)
set(DELVON_BENCH OFF CACHE BOOL "" FORCE)
set(DELVON_WEB_OUTPUT "${PROJECT_BINARY_DIR}/page" CACHE PATH "Where the page program is written")

set(delvon_web_headers "${PROJECT_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${delvon_web_headers}")
if(NOT EXISTS "${delvon_web_headers}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${delvon_web_headers}/nlohmann" SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${delvon_web_headers}")

# The loaders and the command line throw, which em++ ignores unless told otherwise; frame tasks
# hand one coroutine to the next (symmetric transfer), which needs WebAssembly's tail calls.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
# libc++ 13 has coroutines only as <experimental/coroutine> (see engine/core/Coroutine.h), which
# clang 14 accepts with a deprecation warning; and it lacks std::bit_cast, added before anything
# else is read.
add_compile_options(-Wno-deprecated-experimental-coroutine
                    "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web/LibcxxCompat.h")
