# The web build: everything compiled to WebAssembly by emscripten, with no
# host library. What the desktop finds with find_package is stood in for
# here: the JSON header alone (never the rest of /usr/include), GoogleTest
# from its Debian source, no threads.

# One exception model everywhere, GoogleTest included; the wasm one is the
# smaller. Memory grows on demand from a small start.
add_compile_options(-fwasm-exceptions)
# Clang 14 warns on the coroutine TS names the compat header maps into std.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The link's own optimiser for size: 4 % off the module, no slower a frame
# (bench/web/bench.mjs).
add_link_options(-fwasm-exceptions -Oz -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16MB
  # The JS side hands strings over in memory it allocates.
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free)

# Headers the web's standard library lacks, found only on this path.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

# nlohmann-json is header-only: a folder holding a link to it and nothing else.
set(pushfold_json_view ${CMAKE_BINARY_DIR}/web-include)
file(REMOVE_RECURSE ${pushfold_json_view})
file(MAKE_DIRECTORY ${pushfold_json_view})
file(CREATE_LINK /usr/include/nlohmann ${pushfold_json_view}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                              ${pushfold_json_view})

# Tests run under node. Its own fetch cannot read the .wasm from a file path;
# the loader's file read can.
find_program(PUSHFOLD_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PUSHFOLD_NODE};--no-experimental-fetch)

function(pushfold_web_gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its own build names the targets GTest::gtest and so on, as find_package would.
endfunction()

# Link options of a test program: it reads the source and build trees.
set(PUSHFOLD_WEB_TEST_LINK_OPTIONS -sNODERAWFS=1 -sENVIRONMENT=node --pre-js ${CMAKE_SOURCE_DIR}/web/test-env.js)
