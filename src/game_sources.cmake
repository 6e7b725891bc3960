# The game's sources, for the native build and the browser's alike.
#
# TESSAROLL_GAME_SOURCES: everything but the platform edge.
# TESSAROLL_SCRIPT_SOURCES: replay scripts, the screen hash and playing a
#   script frame by frame, which the harness, the desktop and the browser share.
file(GLOB TESSAROLL_GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/shell/*.cpp ${CMAKE_CURRENT_LIST_DIR}/stage/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play/*.cpp ${CMAKE_CURRENT_LIST_DIR}/present/*.cpp)
set(TESSAROLL_SCRIPT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/platform/replay_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/screen_hash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/script_playback.cpp)
