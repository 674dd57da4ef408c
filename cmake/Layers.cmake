# One static library per source folder. Sources are globbed so that adding a
# file never means editing a shared list.
#
# Each layer compiles against an include view of its own: a folder in the
# build tree with links to the source folders of the layer itself and of the
# layers below it, and nothing else. An include that points upward names a
# folder the view does not have, so it fails to compile.
set(PUSHFOLD_WARNINGS -Wall -Wextra)

function(pushfold_warnings target)
  target_compile_options(${target} PRIVATE ${PUSHFOLD_WARNINGS})
  if(PUSHFOLD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Code for one platform only sits in a subfolder named desktop/ or web/; the
# other platform's is left out.
if(EMSCRIPTEN)
  set(PUSHFOLD_OTHER_PLATFORM desktop)
else()
  set(PUSHFOLD_OTHER_PLATFORM web)
endif()

# The .cpp files under `dir`, less the other platform's.
function(pushfold_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(sources)
  foreach(source ${found})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/${dir} ${source})
    if(NOT relative MATCHES "(^|/)${PUSHFOLD_OTHER_PLATFORM}/")
      list(APPEND sources ${source})
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The source folders (relative to src/) that a target of these layers may see.
function(pushfold_view_folders out)
  set(folders)
  foreach(dep ${ARGN})
    get_property(dep_folders GLOBAL PROPERTY pushfold_folders_${dep})
    list(APPEND folders ${dep_folders})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Makes build/layers/<target>/ with one link per visible folder and puts it on
# the target's include path instead of src/.
function(pushfold_include_view target scope)
  pushfold_view_folders(folders ${ARGN})
  set(view ${CMAKE_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${view})
  foreach(folder ${folders})
    get_filename_component(parent ${view}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${view})
endfunction()

# A layer in src/<folder>, with the layers it builds on.
function(pushfold_layer name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  pushfold_sources(sources src/${folder})
  if(NOT sources)
    # An empty layer still exists as a target so that its dependants link.
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  pushfold_layer_view(${name} ${folder} ${ARG_DEPS})
  pushfold_warnings(${name})
endfunction()

# Records that `target` is the layer in src/<folder> over `deps`, and gives it
# its view.
function(pushfold_layer_view target folder)
  pushfold_view_folders(below ${ARGN})
  set_property(GLOBAL PROPERTY pushfold_folders_${target} ${folder} ${below})
  pushfold_include_view(${target} PRIVATE ${target})
endfunction()

# A program or test target outside src/ that sees the given layers.
function(pushfold_sees target)
  pushfold_include_view(${target} PRIVATE ${ARGN})
endfunction()

# One test executable per tests/ subfolder, linking the layers it names and
# seeing only those (and what they build on). Each has the one test main,
# which resets the class-level state of the layers it sees before each test;
# both files compile against the program's own view.
set(PUSHFOLD_TEST_MAIN
    ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/ClassState.cpp)

function(pushfold_tests name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  pushfold_sources(sources ${dir})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PUSHFOLD_TEST_MAIN})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  pushfold_sees(${name} ${ARG_DEPS})
  pushfold_warnings(${name})
  if(EMSCRIPTEN)
    target_link_options(${name} PRIVATE ${PUSHFOLD_WEB_TEST_LINK_OPTIONS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    # Two properties, since a list value would be split into separate arguments.
    PROPERTIES ENVIRONMENT "PUSHFOLD_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "PUSHFOLD_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
endfunction()
