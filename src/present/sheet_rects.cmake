# Writes present/sheet_rects.h: the template with every @sheet|element@ put
# as the rectangle the asset generator's atlas gives that element, so that
# the game copies exactly what the generator drew.
#
#   cmake -DATLAS=atlas.tsv -DTEMPLATE=sheet_rects.h.in -DOUTPUT=sheet_rects.h -P sheet_rects.cmake
file(READ "${TEMPLATE}" text)
file(STRINGS "${ATLAS}" rows)
list(POP_FRONT rows) # the column names
foreach(row IN LISTS rows)
  # sheet, x, y, w, h, element; the element may hold commas but no tabs.
  if(NOT row MATCHES "^([^\t]+)\t([0-9]+)\t([0-9]+)\t([0-9]+)\t([0-9]+)\t(.+)$")
    message(FATAL_ERROR "${ATLAS}: a row that is not sheet, x, y, w, h, element: ${row}")
  endif()
  string(REPLACE "@${CMAKE_MATCH_1}|${CMAKE_MATCH_6}@"
         "{${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}, ${CMAKE_MATCH_5}}" text "${text}")
endforeach()
# What is left is an element the atlas does not have (the header's own
# explanation aside).
string(REPLACE "@sheet|element@" "" rest "${text}")
if(rest MATCHES "@([^@\n]+)@")
  message(FATAL_ERROR "${TEMPLATE}: ${CMAKE_MATCH_1} is not in ${ATLAS}")
endif()
file(WRITE "${OUTPUT}" "${text}")
