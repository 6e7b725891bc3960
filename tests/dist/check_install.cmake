# Installs the build into a scratch prefix and checks that every file a
# desktop and a Debian packager look for is where they look.
set(prefix "${BUILD_DIR}/install-check")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected
    "${GAMES_DIR}/tessaroll"
    "${DATA_DIR}/Quorvex/Char_00.pce"
    "${DATA_DIR}/Quorvex/Char_01.pce"
    "${DATA_DIR}/Quorvex/Char_b0.pce"
    "${DATA_DIR}/Quorvex/Char_b3.pce"
    "${DATA_DIR}/Quorvex/Bgm.ogg"
    "${DATA_DIR}/Quorvex/Se_Ou.ogg"
    "${DATA_DIR}/icons/tessaroll-16.png"
    "${DATA_DIR}/icons/tessaroll-32.png"
    "${DATA_DIR}/icons/tessaroll-48.png"
    "${DATA_DIR}/icons/tessaroll-64.png"
    "${DATA_DIR}/stages/first-evening.tsst"
    "share/icons/hicolor/16x16/apps/tessaroll.png"
    "share/icons/hicolor/24x24/apps/tessaroll.png"
    "share/icons/hicolor/32x32/apps/tessaroll.png"
    "share/icons/hicolor/48x48/apps/tessaroll.png"
    "share/icons/hicolor/64x64/apps/tessaroll.png"
    "share/icons/hicolor/128x128/apps/tessaroll.png"
    "share/icons/hicolor/256x256/apps/tessaroll.png"
    "share/doc/tessaroll/README.md"
    "share/applications/${APP_ID}.desktop"
    "share/metainfo/${APP_ID}.metainfo.xml"
    "share/man/man6/tessaroll.6.gz"
    "share/doc/tessaroll/copyright")
set(missing)
foreach(file IN LISTS expected)
  if(NOT EXISTS "${prefix}/${file}")
    list(APPEND missing "${file}")
  endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE "${prefix}" "${prefix}/*")
list(LENGTH installed count)
file(REMOVE_RECURSE "${prefix}")
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()
message(STATUS "${count} files installed where expected")
