# debian.cmake: run by cpack on the staged tree before it is packed. For
# a Debian package it writes the copyright file in Debian's machine-readable
# form, from LICENSE and the font's terms, and a changelog, and compresses
# the manual pages and the changelog (gzip -9n, which stores no name or
# time, so that the same tree always packs to the same bytes), and takes
# the .comment section out of the tool.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

# The MIT terms are the part of LICENSE from "Permission" to the end of
# the warranty paragraph, put in the copyright file's indented form.
file(READ ${CPACK_RESOURCE_FILE_LICENSE} licence)
string(REGEX MATCH "Permission is hereby granted.*OTHER DEALINGS IN THE[ \n]+SOFTWARE\\." terms "${licence}")
if(NOT terms)
  message(FATAL_ERROR "no MIT terms in ${CPACK_RESOURCE_FILE_LICENSE}")
endif()
string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REGEX REPLACE "\n" "\n " terms "${terms}")

file(WRITE ${root}/share/doc/sobrel/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: sobrel
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: 2026 the sobrel developers
License: Expat

Files: glyph/font_data.inc
Copyright: Yasuyuki Furukawa and the /efont/ project (Shinonome fonts),
 Toshiyuki Imamura and HANATAKA Shinya (jiskan16 fonts)
License: public-domain
 The glyphs compiled into sobrel come unchanged from the Shinonome 16-dot
 Gothic fonts and the JIS X 0213 jiskan16 fonts, which their authors have
 put in the public domain. The sources, versions and the authors'
 statements are in /usr/share/doc/sobrel/FONT.md.

License: Expat
 ${terms}
")

# The changelog of a package made from the sources: its date is the
# build's (SOURCE_DATE_EPOCH, when set, fixes it).
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${root}/share/doc/sobrel/changelog
"sobrel (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Version ${CPACK_PACKAGE_VERSION}, packaged by cpack from the sobrel sources.

 -- ${CPACK_PACKAGE_CONTACT}  ${date}
")

file(GLOB_RECURSE pages ${root}/share/man/*.1)
list(APPEND pages ${root}/share/doc/sobrel/changelog)
foreach(page ${pages})
  execute_process(COMMAND gzip -9n ${page} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${page}: ${rc}")
  endif()
endforeach()

# The tool without the .comment section, which names only the compiler
# and which Debian's own packaging removes too (strip leaves it).
execute_process(COMMAND ${CPACK_SOBREL_OBJCOPY} --remove-section=.comment ${root}/bin/sobrel
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objcopy ${root}/bin/sobrel: ${rc}")
endif()
