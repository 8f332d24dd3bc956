# Installing and packaging: the program and the files it looks up beside itself in one
# folder (lib/morbix), a morbix command on the PATH, the desktop entry, icons, metainfo and
# manual page, and a Debian package whose dependencies are derived from what the program uses.
include(GNUInstallDirs)

# Not CMAKE_INSTALL_LIBDIR: that becomes lib/<triplet> when configured for /usr on Debian,
# and the program's folder should not move with the prefix it was configured for.
set(MORBIX_INSTALL_DIR lib/morbix)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

install(TARGETS morbix RUNTIME DESTINATION ${MORBIX_INSTALL_DIR})
# A stripped package binary loses the sections dh_strip would remove too.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MORBIX_INSTALL_DIR}/morbix\")
  endif()
")
# Listed one by one, so that an install from an incomplete build fails instead of
# leaving out a file the game needs; the sound cues are those committed.
set(MORBIX_BESIDE_PROGRAM morbix.dat MORBIX.HLP TOLLWERK.HLP)
file(GLOB MORBIX_CUE_FILES RELATIVE ${CMAKE_SOURCE_DIR}/assets/sounds CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/assets/sounds/w*.wav)
list(APPEND MORBIX_BESIDE_PROGRAM ${MORBIX_CUE_FILES})
list(TRANSFORM MORBIX_BESIDE_PROGRAM PREPEND ${MORBIX_OUTPUT_DIR}/)
install(FILES ${MORBIX_BESIDE_PROGRAM} DESTINATION ${MORBIX_INSTALL_DIR})

# The morbix command is a relative symlink to the real program, made in the build folder
# and installed like a file, so that it lands in install_manifest.txt. The program finds
# its folder through /proc/self/exe, which resolves the link. A plain install puts it in
# bin; the Debian package puts it in games, where Debian keeps the commands of games.
set(MORBIX_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
foreach(dir ${CMAKE_INSTALL_BINDIR} games)
  file(MAKE_DIRECTORY ${MORBIX_DIST_DIR}/${dir})
  file(RELATIVE_PATH link /${dir} /${MORBIX_INSTALL_DIR}/morbix)
  file(CREATE_LINK ${link} ${MORBIX_DIST_DIR}/${dir}/morbix SYMBOLIC)
endforeach()
install(FILES ${MORBIX_DIST_DIR}/${CMAKE_INSTALL_BINDIR}/morbix DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT command)
install(FILES ${MORBIX_DIST_DIR}/games/morbix DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)

install(FILES ${CMAKE_SOURCE_DIR}/dist/de.varnock.Morbix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/de.varnock.Morbix.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(TARGET morbix_icons)
  foreach(size 32 48 64 128 256)
    install(FILES ${CMAKE_BINARY_DIR}/icons/${size}/morbix.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "No icon generator (tools/icons): the install will have no desktop icons")
endif()

# The manual page and the Debian changelog go compressed, with no name or time stamp in the
# gzip header so that the package is reproducible.
find_program(MORBIX_GZIP gzip REQUIRED)
set(MORBIX_COMPRESSED "")
foreach(pair "morbix.6|morbix.6.gz" "changelog|changelog.Debian.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${MORBIX_DIST_DIR}/${target}
                     COMMAND ${MORBIX_GZIP} -9nc ${CMAKE_SOURCE_DIR}/dist/${source} > ${MORBIX_DIST_DIR}/${target}
                     DEPENDS ${CMAKE_SOURCE_DIR}/dist/${source})
  list(APPEND MORBIX_COMPRESSED ${MORBIX_DIST_DIR}/${target})
endforeach()
add_custom_target(morbix_dist_files ALL DEPENDS ${MORBIX_COMPRESSED})
add_dependencies(morbix morbix_dist_files)
install(FILES ${MORBIX_DIST_DIR}/morbix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morbix)
# What only the Debian package carries.
install(FILES ${MORBIX_DIST_DIR}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morbix
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/dist/morbix.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME morbix COMPONENT debian EXCLUDE_FROM_ALL)

# Debian package. Library dependencies come from dpkg-shlibdeps (the Qt platform plugins come
# with libqt6gui6); the sound library is loaded at run time, so the game plays silently
# without it and only recommends it; the font the windows are laid out in is asked of
# fontconfig, and its file of dpkg.
set(MORBIX_MAINTAINER "Morbix developers <morbix@varnock.de>" CACHE STRING
    "Maintainer field of the Debian package")
set(MORBIX_FONT_FAMILY "Liberation Sans" CACHE STRING "The font the windows are laid out in")
set(MORBIX_FONT_PACKAGE "")
execute_process(COMMAND fc-match -f "%{family}\n%{file}" "${MORBIX_FONT_FAMILY}"
                OUTPUT_VARIABLE font_match ERROR_QUIET RESULT_VARIABLE font_result)
if(font_result EQUAL 0)
  string(REPLACE "\n" ";" font_match "${font_match}")
  list(GET font_match 0 font_families)
  list(LENGTH font_match font_lines)
  # fc-match always answers something; only the family asked for counts.
  if(font_lines GREATER 1 AND "${font_families}" MATCHES "(^|,)${MORBIX_FONT_FAMILY}(,|$)")
    list(GET font_match 1 font_file)
    execute_process(COMMAND dpkg-query -S ${font_file}
                    OUTPUT_VARIABLE font_owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    # "package[, package...]: path"; any one of the owners brings the file.
    string(REGEX REPLACE ":[^\n]*" "" font_owner "${font_owner}")
    string(REGEX REPLACE "[ \n]" "" font_owner "${font_owner}")
    string(REPLACE "," " | " MORBIX_FONT_PACKAGE "${font_owner}")
  endif()
endif()
if(NOT MORBIX_FONT_PACKAGE)
  message(WARNING "No Debian package found for the font \"${MORBIX_FONT_FAMILY}\": "
                  "the Debian package will not depend on it")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morbix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MORBIX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: clear the board of complementary objects")
# Debian's long description: lines of at most 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Morbix is a single-player puzzle game. Pick one of six kinds of objects
and click objects on an 8x8 board: an object dissolves when it meets its
complement, others are replaced, and no kind may stand twice in a 3x3 block.
.
100 levels, a level editor, a high-score table, sound cues and German help.")
# One package of the game and the command in games.
set(CPACK_COMPONENTS_ALL game debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${MORBIX_FONT_PACKAGE}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpulse0")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders the package shares with the system belong to root with the usual modes.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
