# The characters the app's texts may show (templates and sources), for cutting
# the text faces to them: one rule shared by the desktop and the web build.
function(pushfold_charset out)
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json
       ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  add_custom_command(
    OUTPUT ${out}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/fonts.py charset ${out} ${CMAKE_SOURCE_DIR}/assets
            ${CMAKE_SOURCE_DIR}/src
    DEPENDS ${text_sources} ${CMAKE_SOURCE_DIR}/tools/fonts.py
    COMMENT "Listing the characters the texts may show"
    VERBATIM)
endfunction()
