# Installing and packaging: the program and the files it looks up beside itself in one
# folder (lib/morbix), a morbix command on the PATH, the desktop entry, icons and metainfo,
# and a Debian package whose dependencies are derived from what the program uses.
include(GNUInstallDirs)

set(MORBIX_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/morbix)

install(TARGETS morbix RUNTIME DESTINATION ${MORBIX_INSTALL_DIR})
install(DIRECTORY ${MORBIX_OUTPUT_DIR}/ DESTINATION ${MORBIX_INSTALL_DIR}
        FILES_MATCHING PATTERN "morbix.dat" PATTERN "*.wav" PATTERN "*.HLP")

# bin/morbix is a relative symlink to the real program; the program finds its folder
# through /proc/self/exe, which resolves the link.
file(RELATIVE_PATH MORBIX_BIN_TO_PROGRAM /${CMAKE_INSTALL_BINDIR} /${MORBIX_INSTALL_DIR}/morbix)
install(CODE "
  set(bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bindir}\")
  file(CREATE_LINK \"${MORBIX_BIN_TO_PROGRAM}\" \"\${bindir}/morbix\" SYMBOLIC)
  message(STATUS \"Installing: \${bindir}/morbix -> ${MORBIX_BIN_TO_PROGRAM}\")
")

install(FILES ${CMAKE_SOURCE_DIR}/dist/de.varnock.Morbix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/de.varnock.Morbix.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}/morbix.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian package. Library dependencies come from dpkg-shlibdeps; the font the windows are
# laid out in is looked up by the package that holds it on the building machine.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morbix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Morbix developers <morbix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Puzzle game: clear the board of complementary objects")
set(CPACK_PACKAGE_DESCRIPTION "Morbix is a single-player puzzle game. Pick one of six kinds of objects \
and click objects on an 8x8 board: an object dissolves when it meets its complement, others are \
replaced, and no kind may stand twice in a 3x3 block. 100 levels, a level editor, a high-score table, \
sound cues and German help.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(MORBIX_FONT_FILE /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf)
execute_process(COMMAND dpkg-query -S ${MORBIX_FONT_FILE}
                OUTPUT_VARIABLE MORBIX_FONT_OWNER ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE ":.*" "" MORBIX_FONT_PACKAGE "${MORBIX_FONT_OWNER}")
if(MORBIX_FONT_PACKAGE)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS ${MORBIX_FONT_PACKAGE})
endif()
include(CPack)
