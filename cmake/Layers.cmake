# One static library per source folder. Sources are globbed so that adding a
# file never means editing a shared list; subfolders that are layers of their
# own (framework/text, table/rules) are named in EXCLUDE of their parent.
set(PUSHFOLD_WARNINGS -Wall -Wextra)

function(pushfold_warnings target)
  target_compile_options(${target} PRIVATE ${PUSHFOLD_WARNINGS})
  if(PUSHFOLD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The .cpp files under `dir`, less those under the subfolders listed after it.
function(pushfold_sources out dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(sub ${ARGN})
    list(FILTER sources EXCLUDE REGEX "/${dir}/${sub}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(pushfold_layer name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  pushfold_sources(sources ${dir} ${ARG_EXCLUDE})
  if(NOT sources)
    # An empty layer still exists as a target so that its dependants link.
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  pushfold_warnings(${name})
endfunction()

# One test executable per tests/ subfolder, linking the layers it names.
function(pushfold_tests name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  pushfold_sources(sources ${dir} ${ARG_EXCLUDE})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  pushfold_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    # Two properties, since a list value would be split into separate arguments.
    PROPERTIES ENVIRONMENT "PUSHFOLD_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "PUSHFOLD_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
endfunction()
