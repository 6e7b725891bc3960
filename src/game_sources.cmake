# The game's sources, for the native build and the browser's alike.
#
# TESSAROLL_GAME_SOURCES: everything but the platform edge.
# TESSAROLL_SCRIPT_SOURCES: recordings and playback (the script format, the
#   recorder, a scripted frame and its verdicts) and the screen hash, which the
#   harness, the desktop and the browser share.
file(GLOB TESSAROLL_GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/shell/*.cpp ${CMAKE_CURRENT_LIST_DIR}/stage/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play/*.cpp ${CMAKE_CURRENT_LIST_DIR}/present/*.cpp)
# TESSAROLL_EDIT_SOURCES: the stage editor, which the desktop and the page
#   share (it needs the game's pixel font, tools/assetgen/pixel_font.cpp).
file(GLOB TESSAROLL_EDIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/edit/*.cpp)
set(TESSAROLL_SCRIPT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/platform/replay_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/screen_hash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/script_playback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/recorder.cpp)

# present/sheet_rects.h, written from the asset generator's atlas into
# TESSAROLL_GENERATED_DIR, which every target of the game's sources includes.
set(TESSAROLL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(TESSAROLL_ATLAS ${CMAKE_CURRENT_LIST_DIR}/../tools/assetgen/atlas.tsv)
add_custom_command(
  OUTPUT ${TESSAROLL_GENERATED_DIR}/present/sheet_rects.h
  COMMAND ${CMAKE_COMMAND} -DATLAS=${TESSAROLL_ATLAS}
          -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/present/sheet_rects.h.in
          -DOUTPUT=${TESSAROLL_GENERATED_DIR}/present/sheet_rects.h
          -P ${CMAKE_CURRENT_LIST_DIR}/present/sheet_rects.cmake
  DEPENDS ${TESSAROLL_ATLAS} ${CMAKE_CURRENT_LIST_DIR}/present/sheet_rects.h.in
          ${CMAKE_CURRENT_LIST_DIR}/present/sheet_rects.cmake
  COMMENT "Writing the sprite sheet rectangles from the atlas"
  VERBATIM)
list(APPEND TESSAROLL_GAME_SOURCES ${TESSAROLL_GENERATED_DIR}/present/sheet_rects.h)
