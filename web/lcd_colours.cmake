# Writes the page's LCD colours (lcd_colours.js) from the one definition the window and every
# picture of a frame use, frames/frame_colours.h, so that the page cannot drift from them.
#   cmake -DCOLOURS=frames/frame_colours.h -DOUT=site/lcd_colours.js -P lcd_colours.cmake
file(READ ${COLOURS} header)
set(js "// Generated from frames/frame_colours.h by web/lcd_colours.cmake at build time; edit that\n")
string(APPEND js "// header, not this file. Colours as 0xRRGGBB.\n")
foreach(name Lit Unlit)
  string(REGEX MATCH "kLcd${name}Rgb\\[3\\] = {([0-9]+), ([0-9]+), ([0-9]+)}" found "${header}")
  if(NOT found)
    message(FATAL_ERROR "${COLOURS}: no kLcd${name}Rgb[3] = {R, G, B}")
  endif()
  math(EXPR rgb "(${CMAKE_MATCH_1} << 16) | (${CMAKE_MATCH_2} << 8) | ${CMAKE_MATCH_3}"
       OUTPUT_FORMAT HEXADECIMAL)
  string(TOUPPER ${name} upper)
  string(APPEND js "export const LCD_${upper}_RGB = ${rgb};\n")
endforeach()
file(WRITE ${OUT}.tmp "${js}")
file(RENAME ${OUT}.tmp ${OUT})
