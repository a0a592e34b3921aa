# figlet.cmake: writes the built-in font as OUT.flf and OUT.tlf, a FIGlet
# and a TOIlet font in half blocks, with the sobrel-utf8 at TOOL: the
# glyphs of code page 932 alone, whatever fonts the building machine has.
foreach(kind flf tlf)
  execute_process(COMMAND ${TOOL} --figlet-font=${kind} -p half --no-fallback
                  OUTPUT_FILE ${OUT}.${kind}.part RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "sobrel-utf8 --figlet-font=${kind}: status ${status}")
  endif()
  file(RENAME ${OUT}.${kind}.part ${OUT}.${kind})
endforeach()
