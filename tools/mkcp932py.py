# mkcp932py.py: writes tests/unit/utf8/cp932_python.inc, Python's cp932 codec as
# data independent of glibc's iconv, against which the tests check
# sobrel-utf8's code page 932 table. Run by tools/mkcp932py.sh.
import codecs
import sys

# An undecodable code becomes two characters, so that a code is kept only
# where it decodes to exactly one.
codecs.register_error("two", lambda e: ("??", e.end))

# The code of every code point that the codec encodes, but the surrogates,
# which have none, and the user-defined area U+E000-U+E757, which
# sobrel-utf8 leaves out.
encode = []
for c in range(0x110000):
    if 0xD800 <= c <= 0xDFFF or 0xE000 <= c <= 0xE757:
        continue
    b = chr(c).encode("cp932", "ignore")
    if b:
        encode.append((c, int.from_bytes(b, "big")))

# The character of every code, one byte below 0x100 and two above, that
# decodes to one character.
decode = []
for k in range(0x10000):
    d = k.to_bytes(1 + (k > 0xFF), "big").decode("cp932", "two")
    if len(d) == 1:
        decode.append((k, ord(d)))


def table(name, rows):
    return (f"const unsigned {name}[][2] = {{\n"
            + "".join(f"    {{0x{a:04x}, 0x{b:04x}}},\n" for a, b in rows)
            + "};\n")


version = sys.version.split()[0]
sys.stdout.write(
    "// cp932_python.inc: Python's cp932 codec, as independent data for sobrel-utf8's table.\n"
    "// Made by: tools/mkcp932py.sh tests/unit/utf8/cp932_python.inc\n"
    f"// From the cp932 codec of Python {version}: the code of every code point\n"
    "// it encodes (but the user-defined area U+E000-U+E757) and the character\n"
    "// of every code it decodes to one character. Generated; do not edit.\n\n"
    + table("py_encode", encode) + "\n" + table("py_decode", decode))
print(f"Python {version}: {len(encode)} code points encoded, "
      f"{len(decode)} codes decoded", file=sys.stderr)
