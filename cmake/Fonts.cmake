# The characters the app's texts may show (templates and sources), for cutting
# the text faces to them: one rule shared by the desktop and the web build,
# which cut the faces with the same script.
set(PUSHFOLD_FONTS_SCRIPT ${CMAKE_SOURCE_DIR}/tools/fonts.py)
function(pushfold_charset out)
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json
       ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  add_custom_command(
    OUTPUT ${out}
    COMMAND Python3::Interpreter ${PUSHFOLD_FONTS_SCRIPT} charset ${out} ${CMAKE_SOURCE_DIR}/assets
            ${CMAKE_SOURCE_DIR}/src
    DEPENDS ${text_sources} ${PUSHFOLD_FONTS_SCRIPT}
    COMMENT "Listing the characters the texts may show"
    VERBATIM)
endfunction()
