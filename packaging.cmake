# Installation as a Debian game. The Debian package (debian/, built with
# dpkg-buildpackage) installs through these rules into /usr.

set(TESSAROLL_APP_ID "org.tessaroll.tessaroll")
# Software centres fetch the screenshots from the web; the pictures themselves
# are in docs/screenshots/ and go wherever the project's pages are published.
set(TESSAROLL_WEB_BASE "https://tessaroll.example" CACHE STRING
    "Web address of the project's pages (homepage and screenshots in the metainfo)")
configure_file(dist/${TESSAROLL_APP_ID}.metainfo.xml.in
               "${CMAKE_BINARY_DIR}/${TESSAROLL_APP_ID}.metainfo.xml" @ONLY)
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
