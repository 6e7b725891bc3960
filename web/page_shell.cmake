# Writes the game page's template with the game's own icon inlined as the
# page's favicon, so that the page stays its four files.
# usage: cmake -DPAGE=index.html -DICON=icon.png -DOUT=shell.html -P page_shell.cmake
execute_process(COMMAND base64 -w0 "${ICON}" OUTPUT_VARIABLE icon RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the icon ${ICON}")
endif()
file(READ "${PAGE}" page)
string(REPLACE "@FAVICON@" "${icon}" page "${page}")
file(WRITE "${OUT}" "${page}")
