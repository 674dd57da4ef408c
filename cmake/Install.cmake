# Installing like a Debian program: `cmake --install` lays out bin/, the
# assets under share/pushfold/ (where AssetFolders looks, beside bin/), the
# desktop entry, icons, AppStream metainfo and man pages; `cpack -G DEB` packs
# the same tree.
include(GNUInstallDirs)

# The release the metainfo and the man pages name; move it with project(VERSION).
set(PUSHFOLD_RELEASE_DATE 2026-12-25)
set(PUSHFOLD_APP_ID io.github.pushfold.pushfold)
# The tour's screenshots (scripts/screenshots.sh) at the release's tag.
set(PUSHFOLD_SCREENSHOT_URL
    https://raw.githubusercontent.com/pushfold/pushfold/v${PROJECT_VERSION}/docs/screenshots)

set(dist_in ${CMAKE_SOURCE_DIR}/dist)
set(dist_out ${CMAKE_BINARY_DIR}/dist)
configure_file(${dist_in}/${PUSHFOLD_APP_ID}.metainfo.xml.in ${dist_out}/${PUSHFOLD_APP_ID}.metainfo.xml @ONLY)

# Man pages are installed compressed, as Debian keeps them.
find_program(PUSHFOLD_GZIP gzip REQUIRED)
set(man_pages)
foreach(page pushfold.6 pushfold-cli.1)
  configure_file(${dist_in}/${page}.in ${dist_out}/${page} @ONLY)
  add_custom_command(
    OUTPUT ${dist_out}/${page}.gz
    COMMAND ${PUSHFOLD_GZIP} -9nkf ${dist_out}/${page}
    DEPENDS ${dist_out}/${page}
    COMMENT "Compressing the man page ${page}"
    VERBATIM)
  list(APPEND man_pages ${dist_out}/${page}.gz)
endforeach()
add_custom_target(pushfold_man ALL DEPENDS ${man_pages})

install(TARGETS pushfold pushfold-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Hand-written and generated assets side by side: no path is in both.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ ${CMAKE_BINARY_DIR}/assets/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pushfold)
install(FILES ${dist_in}/${PUSHFOLD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist_out}/${PUSHFOLD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${dist_out}/pushfold.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist_out}/pushfold-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package: pushfold_<version>_<arch>.deb. Depends comes from
# dpkg-shlibdeps over the two programs; the font is not a library it can see,
# and the app will not open a window without a Japanese-capable one.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pushfold)
set(CPACK_PACKAGE_VENDOR "The pushfold developers")
set(CPACK_PACKAGE_CONTACT "The pushfold developers <pushfold@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for the short-stack push-or-fold decision in Hold'em tournaments")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/pushfold/pushfold)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-noto-cjk)
# The store page opens through xdg-open; downloads over https check certificates.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, ca-certificates")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The long description under the summary line; CPack indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "With this hand and this stack, move all in or fold? pushfold deals the
spots a short stack meets in No-Limit Hold'em tournaments and judges each
answer by the power-number method: the M point times the players still to
act, against a fixed chart of the 169 starting hands. One hand at a time or
four at once, a chart for every spot, trophies and a calculator for a real
table, in English and Japanese.

pushfold-cli gives the same rules on the command line.")
include(CPack)

# The installed copy, run from a staging folder outside the build tree.
if(PUSHFOLD_TESTS)
  add_test(NAME Install.StagedCopyRunsOnItsOwn
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/staged_install.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(Install.StagedCopyRunsOnItsOwn PROPERTIES TIMEOUT 300)
endif()
