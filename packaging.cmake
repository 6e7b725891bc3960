# Installation as a Debian game, and the .deb built from it with CPack.
#   cmake -S . -B build-deb -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF
#   cmake --build build-deb && (cd build-deb && cpack -G DEB)

set(TESSAROLL_APP_ID "org.tessaroll.tessaroll")
# Software centres fetch the screenshots from the web; the pictures themselves
# are in docs/screenshots/ and go wherever the project's pages are published.
set(TESSAROLL_WEB_BASE "https://tessaroll.example" CACHE STRING
    "Web address of the project's pages (homepage and screenshots in the metainfo)")
configure_file(dist/${TESSAROLL_APP_ID}.metainfo.xml.in
               "${CMAKE_BINARY_DIR}/${TESSAROLL_APP_ID}.metainfo.xml" @ONLY)
# Who answers for the package: its Maintainer field and its changelog.
set(TESSAROLL_MAINTAINER "The Tessaroll developers <maintainers@tessaroll.example>" CACHE STRING
    "The package's maintainer, as \"Name <address>\"")

install(TARGETS tessaroll RUNTIME DESTINATION "${TESSAROLL_INSTALL_GAMESDIR}")
if(TESSAROLL_ASSETS)
  install(DIRECTORY "${QUORVEX_DIR}" DESTINATION "${TESSAROLL_INSTALL_DATADIR}")
  # The window's icons are read from the data folder, as in the build folder.
  foreach(size 16 32 48 64)
    install(FILES "${ICON_DIR}/tessaroll-${size}.png" DESTINATION "${TESSAROLL_INSTALL_DATADIR}/icons")
  endforeach()
  foreach(size IN LISTS ICON_SIZES)
    install(FILES "${ICON_DIR}/tessaroll-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME tessaroll.png)
  endforeach()
endif()
# The stage sets that come with the game, beside its pictures and sounds.
install(DIRECTORY data/stages DESTINATION "${TESSAROLL_INSTALL_DATADIR}" FILES_MATCHING PATTERN "*.tsst")
install(FILES dist/${TESSAROLL_APP_ID}.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/${TESSAROLL_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
set(TESSAROLL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/tessaroll")
install(FILES LICENSE DESTINATION "${TESSAROLL_DOCDIR}" RENAME copyright)
install(FILES README.md DESTINATION "${TESSAROLL_DOCDIR}")

# Debian keeps manual pages compressed.
find_program(GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/tessaroll.6.gz"
  COMMAND "${GZIP}" -9nc "${CMAKE_SOURCE_DIR}/dist/tessaroll.6" > "${CMAKE_BINARY_DIR}/tessaroll.6.gz"
  DEPENDS "${CMAKE_SOURCE_DIR}/dist/tessaroll.6"
  COMMENT "Compressing the manual page")
add_custom_target(manual ALL DEPENDS "${CMAKE_BINARY_DIR}/tessaroll.6.gz")
install(FILES "${CMAKE_BINARY_DIR}/tessaroll.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# The package's changelog, compressed as Debian keeps it: the package is the
# release's first Debian revision.
set(TESSAROLL_DEBIAN_REVISION 1)
configure_file(dist/changelog.Debian.in "${CMAKE_BINARY_DIR}/changelog.Debian" @ONLY)
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/changelog.Debian.gz"
  COMMAND "${GZIP}" -9nc "${CMAKE_BINARY_DIR}/changelog.Debian" >
          "${CMAKE_BINARY_DIR}/changelog.Debian.gz"
  DEPENDS "${CMAKE_BINARY_DIR}/changelog.Debian"
  COMMENT "Compressing the package's changelog")
add_custom_target(changelog ALL DEPENDS "${CMAKE_BINARY_DIR}/changelog.Debian.gz")
install(FILES "${CMAKE_BINARY_DIR}/changelog.Debian.gz" DESTINATION "${TESSAROLL_DOCDIR}")
install(FILES dist/lintian-overrides DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME tessaroll)

set(CPACK_PACKAGE_NAME "tessaroll")
set(CPACK_PACKAGE_VENDOR "The Tessaroll developers")
set(CPACK_PACKAGE_CONTACT "${TESSAROLL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ball-and-paddle game with warp holes and a laser")
# Wrapped under 80 columns, as the package's description is shown.
set(CPACK_PACKAGE_DESCRIPTION "Keep the ball in play with the paddle and break every block:
nine stages, eight items, warp holes, a laser and music of its own.
Plays with the keyboard, the mouse or a gamepad, in a window or fullscreen.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's own revision of the release (set with the changelog above).
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TESSAROLL_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The run-time dependencies are the packages of the libraries the program
# links, as dpkg-shlibdeps finds them; SDL_mixer's Ogg decoder comes with it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
