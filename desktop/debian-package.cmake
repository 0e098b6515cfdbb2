# cpack -G DEB, run in the build folder, makes rimbul_<version>-1_<arch>.deb for /usr, laid
# out as Debian has games: the programs in /usr/games (moved there by debian-layout.cmake
# once CPack has installed the tree, so that `cmake --install` keeps bin/ under any prefix),
# the changelog beside the copyright file.
set(CPACK_PACKAGE_NAME rimbul)
set(CPACK_PACKAGE_VENDOR "The Rimbul team")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "traditional capture game of Brunei")
# Debian shows the long description in 80 columns, each line indented by one.
set(CPACK_PACKAGE_DESCRIPTION
    "Rimbul is a traditional two-player capture game from Brunei, played on
an 11 x 11 board of one-point and two-point pieces laid out in one of 40
starting patterns. Play against four computer opponents of rising
strength, watch the computer play itself, or let the teacher explain
every step. The game speaks Brunei Malay or English.
.
The package also holds rimbul-cli, which plays, inspects positions,
searches and measures the computer opponent from the terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RIMBUL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps. Qt's platform plugins are loaded
# at run time, and libqt6gui6 only recommends them; without them no window opens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The MIME database tells GIO what a ".pdf" is, for opening the manual; any PDF reader reads it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pdf-viewer")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The game finds its data by the path from its own folder, which the build fixes from bin/;
# from games/ it must be the same.
file(RELATIVE_PATH data_from_bin /usr/${CMAKE_INSTALL_BINDIR} /usr/${RIMBUL_INSTALL_DATADIR})
file(RELATIVE_PATH data_from_games /usr/games /usr/${RIMBUL_INSTALL_DATADIR})
if(NOT data_from_bin STREQUAL data_from_games)
  message(FATAL_ERROR "the game in /usr/games would not find its data: ${CMAKE_INSTALL_BINDIR} and games lie "
                      "apart (${data_from_bin}, ${data_from_games})")
endif()

# Debian's changelog of the package, made from the version and the release's date.
set(RIMBUL_DEBIAN_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
execute_process(COMMAND date -u -R -d ${RIMBUL_RELEASE_DATE} OUTPUT_VARIABLE RIMBUL_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(changelog.Debian.in changelog.Debian @ONLY)
execute_process(COMMAND ${RIMBUL_GZIP} -9nc ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian
                OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)

# For debian-layout.cmake, which CPack runs on what it installed before it packs it.
set(CPACK_RIMBUL_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
set(CPACK_RIMBUL_LINTIAN_OVERRIDES ${CMAKE_CURRENT_SOURCE_DIR}/lintian-overrides)
set(CPACK_RIMBUL_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/debian-layout.cmake)
include(CPack)
