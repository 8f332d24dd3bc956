# Installing: the program into MORBIX_INSTALL_BINDIR, the files it looks up into
# MORBIX_INSTALL_DATADIR (both set in the top CMakeLists.txt), the desktop entry, icons,
# metainfo, manual page and copyright under share. The Debian package is built from debian/.
install(TARGETS morbix RUNTIME DESTINATION ${MORBIX_INSTALL_BINDIR})
# Listed one by one, so that an install from an incomplete build fails instead of
# leaving out a file the game needs; the sound cues and the help files of every language
# are those committed.
set(MORBIX_GAME_FILES morbix.dat)
file(GLOB MORBIX_CUE_FILES RELATIVE ${CMAKE_SOURCE_DIR}/assets/sounds CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/assets/sounds/w*.wav)
file(GLOB MORBIX_HELP_FILES RELATIVE ${CMAKE_SOURCE_DIR}/assets/help CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/assets/help/*.HLP)
list(APPEND MORBIX_GAME_FILES ${MORBIX_CUE_FILES} ${MORBIX_HELP_FILES})
list(TRANSFORM MORBIX_GAME_FILES PREPEND ${MORBIX_OUTPUT_DIR}/)
install(FILES ${MORBIX_GAME_FILES} DESTINATION ${MORBIX_INSTALL_DATADIR})

install(FILES ${CMAKE_SOURCE_DIR}/dist/de.varnock.Morbix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/de.varnock.Morbix.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(TARGET morbix_icons)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${CMAKE_BINARY_DIR}/icons/${size}/morbix.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "No icon generator (tools/icons): the install will have no desktop icons")
endif()

# The manual page, with the version of project(VERSION), goes compressed, with no name or
# time stamp in the gzip header, so that an install is the same from build to build.
find_program(MORBIX_GZIP gzip REQUIRED)
set(MORBIX_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_SOURCE_DIR}/dist/morbix.6 ${MORBIX_DIST_DIR}/morbix.6 @ONLY)
add_custom_command(OUTPUT ${MORBIX_DIST_DIR}/morbix.6.gz
                   COMMAND ${MORBIX_GZIP} -9nc ${MORBIX_DIST_DIR}/morbix.6 > ${MORBIX_DIST_DIR}/morbix.6.gz
                   DEPENDS ${MORBIX_DIST_DIR}/morbix.6)
add_custom_target(morbix_dist_files ALL DEPENDS ${MORBIX_DIST_DIR}/morbix.6.gz)
add_dependencies(morbix morbix_dist_files)
install(FILES ${MORBIX_DIST_DIR}/morbix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morbix)
