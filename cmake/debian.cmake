# debian.cmake: run by cpack on the staged tree before it is packed. For
# a Debian package it writes the copyright file in Debian's machine-readable
# form, from LICENSE and the font's terms, and a changelog, and compresses
# the manual pages and the changelog (gzip -9n, which stores no name or
# time, so that the same tree always packs to the same bytes), and takes
# the .comment section out of the two commands.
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

Files: glyph/font_data.inc glyph/drawn16.txt
Copyright: Yasuyuki Furukawa and the /efont/ project (Shinonome fonts),
 Toshiyuki Imamura and HANATAKA Shinya (jiskan16 fonts),
 s42335 (Mona font), Koichi Yasuoka (jksp16 font),
 2000-2004 /efont/ The Electronic Font Open Laboratory,
 2000-2004 Kazuhiko, 2000-2001 Kenji Kano (efont f16 font),
 2026 the sobrel developers (the nine glyphs of glyph/drawn16.txt)
License: public-domain and BSD-3-Clause
 The glyphs compiled into sobrel are those of the Shinonome 16-dot Gothic
 fonts, the JIS X 0213 jiskan16 fonts, the Mona font monak16 and the
 JIS X 0212 font jksp16, which their authors have put in the public
 domain; eight kanji of the efont font f16, under the BSD-3-Clause
 licence below; and nine kanji drawn for sobrel from parts of those
 public-domain glyphs, which are in the public domain too. The glyphs of
 the fonts are used unchanged. The sources, versions and the authors'
 statements are in /usr/share/doc/sobrel/FONT.md.

License: BSD-3-Clause
 Redistribution and use in source and binary forms, with or without
 modification, are permitted provided that the following conditions
 are met:
 .
 1. Redistributions of source code must retain the above copyright
    notice, this list of conditions and the following disclaimer.
 2. Redistributions in binary form must reproduce the above copyright
    notice, this list of conditions and the following disclaimer in the
    documentation and/or other materials provided with the distribution.
 3. Neither the name of the team nor the names of its contributors
    may be used to endorse or promote products derived from this font
    without specific prior written permission.
 .
 THIS FONT IS PROVIDED BY THE TEAM AND CONTRIBUTORS ``AS IS'' AND
 ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE
 IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR
 PURPOSE ARE DISCLAIMED.  IN NO EVENT SHALL THE TEAM OR CONTRIBUTORS BE
 LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR
 CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF
 SUBSTITUTE GOODS OR SERVICES; LOSS OF USE, DATA, OR PROFITS; OR
 BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY,
 WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE
 OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS FONT, EVEN
 IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.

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

# The commands without the .comment section, which names only the
# compiler and which Debian's own packaging removes too (strip leaves it).
foreach(cmd sobrel sobrel-utf8)
  execute_process(COMMAND ${CPACK_SOBREL_OBJCOPY} --remove-section=.comment ${root}/bin/${cmd}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objcopy ${root}/bin/${cmd}: ${rc}")
  endif()
endforeach()
