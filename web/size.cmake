# size.cmake: writes the page's index.html from its source (in) into the
# page folder (page), with the size in KiB of every file the page loads
# in place of @page_kb@ and that of the module in place of @module_kb@:
# the page states its size.
cmake_minimum_required(VERSION 3.20)
file(READ ${in} html)
set(total 0)
foreach(f sobrel.js sobrel.wasm draw.js png.js page.js page.css)
  file(SIZE ${page}/${f} n)
  math(EXPR total "${total} + ${n}")
endforeach()
string(LENGTH "${html}" n)
math(EXPR total "${total} + ${n}")
file(SIZE ${page}/sobrel.wasm wasm)
math(EXPR page_kb "(${total} + 512) / 1024")
math(EXPR module_kb "(${wasm} + 512) / 1024")
string(REPLACE "@page_kb@" "${page_kb}" html "${html}")
string(REPLACE "@module_kb@" "${module_kb}" html "${html}")
file(WRITE ${page}/index.html "${html}")
