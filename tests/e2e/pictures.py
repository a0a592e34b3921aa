#!/usr/bin/env python3
"""pictures.py SOBREL-UTF8: sobrel-utf8's pictures read back by decoders of their own.

For each case the PNG is read back with PIL and its pixels compared, dot
for dot, with the text that the same layout writes with '#' dots in 24-bit
colour codes; the SVG is parsed as XML and rendered by rsvg-convert, and
the HTML page screenshotted by headless Chromium, and both compared pixel
for pixel with the PNG. Exits 77 when a decoder is missing, unless
SOBREL_DECODERS=required (CI), where that fails.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

try:
    from PIL import Image
except ImportError:
    Image = None

tool = sys.argv[1]
required = os.environ.get("SOBREL_DECODERS") == "required"
chromium = shutil.which("chromium")
rsvg = shutil.which("rsvg-convert")
missing = [n for n, t in (("python3-pil", Image), ("rsvg-convert", rsvg), ("chromium", chromium)) if t is None]
if missing:
    print("missing: " + ", ".join(missing))
    sys.exit(1 if required else 77)

work = tempfile.mkdtemp()
failures = []

# The cases: the text, as an option or a file or standard input, and the
# layout and colour options that text and picture share; the picture's
# own options after them.
text_file = os.path.join(work, "text.txt")
with open(text_file, "w", encoding="utf-8") as f:
    f.write("東雲\n\nso ①\n")
cases = [
    ("the README's こんにちは", ["-m", "こんにちは"], [], None),
    ("two lines centred in 120, a gradient across", ["-m", "漢字", "-m", "ab", "-c", "-w", "120",
     "--gradient=red,#00ff00,blue"], ["--scale=2"], None),
    ("a file, line breaks kept, a rainbow on a background", ["-n", "-w", "0", "--rainbow", text_file],
     ["--scale=3", "--background=#102030"], None),
    ("standard input, right, a gradient down", ["-r", "-w", "100", "--gradient=yellow,#8000ff",
     "--gradient-dir=down", "-"], ["--scale=1"], "ｻﾝﾌﾟﾙ sample 東京\n"),
    ("one colour by name", ["-m", "①②", "--color=bright-magenta"], ["--scale=2"], None),
    ("white on black, CSS's colours", ["-m", "白", "--color=white"],
     ["--scale=1", "--background=black"], None),
    ("a gradient of CSS names", ["-m", "虹", "--gradient=orange,rebeccapurple,green"], ["--scale=1"], None),
]

# In a picture a colour's name is its CSS color: the eight names that
# the terminal has too, as CSS Color defines them (a bright- name, which
# CSS lacks, stays the terminal's). The text that a picture is compared
# with is drawn with these values instead of the names, which in text
# are the terminal's.
css_base = {"black": "#000000", "red": "#ff0000", "green": "#008000", "yellow": "#ffff00",
            "blue": "#0000ff", "magenta": "#ff00ff", "cyan": "#00ffff", "white": "#ffffff"}


def in_text(args):
    out = []
    for a in args:
        for opt in ("--color=", "--gradient="):
            if a.startswith(opt):
                a = opt + ",".join(css_base.get(c, c) for c in a[len(opt):].split(","))
        out.append(a)
    return out
# The fonts of the system, where they are installed: a 12-dot font, whose
# blocks end in the middle of a byte, in a gradient; an outline font of 24
# pixels centred in a width.
if os.path.exists("/usr/share/fonts/X11/misc/K12-2004-1.pcf.gz"):
    cases.append(("a 12-dot font, a gradient across", ["-f", "K12-2004-1", "-m", "あいう",
                  "--gradient=red,blue"], ["--scale=2"], None))
if shutil.which("fc-list") and subprocess.run(["fc-list", "IPAGothic"], capture_output=True).stdout:
    cases.append(("a 24-pixel font centred in 60", ["-f", "IPAGothic:pixelsize=24", "-c", "-w", "60",
                  "-m", "漢字"], ["--scale=1"], None))


def run(args, stdin=None):
    env = dict(os.environ, COLORTERM="truecolor")
    env.pop("NO_COLOR", None)
    p = subprocess.run([tool] + args, input=stdin.encode() if stdin else None,
                       capture_output=True, env=env)
    if p.returncode != 0:
        raise RuntimeError("%s: status %d: %s" % (args, p.returncode, p.stderr.decode()))
    return p.stdout


def text_dots(out):
    """The rows of the text, each a list of None (clear) or (r, g, b)."""
    rows = []
    for line in out.decode().split("\n")[:-1]:
        row, colour = [], (0, 0, 0)
        for m in re.finditer(r"\x1b\[([0-9;]*)m|(.)", line):
            if m.group(1) is not None:
                codes = [int(c) for c in m.group(1).split(";")]
                if codes[:2] == [38, 2]:
                    colour = tuple(codes[2:5])
                elif len(codes) == 1 and (30 <= codes[0] <= 37 or 90 <= codes[0] <= 97):
                    colour = named[codes[0]]
            else:
                row.append(colour if m.group(2) == "#" else None)
        rows.append(row)
    return rows


# xterm's default colours of the sixteen codes, as the pictures draw them.
named = dict(zip(list(range(30, 38)) + list(range(90, 98)), [
    (0, 0, 0), (0xcd, 0, 0), (0, 0xcd, 0), (0xcd, 0xcd, 0), (0, 0, 0xee), (0xcd, 0, 0xcd),
    (0, 0xcd, 0xcd), (0xe5, 0xe5, 0xe5), (0x7f, 0x7f, 0x7f), (0xff, 0, 0), (0, 0xff, 0),
    (0xff, 0xff, 0), (0x5c, 0x5c, 0xff), (0xff, 0, 0xff), (0, 0xff, 0xff), (0xff, 0xff, 0xff)]))


def fail(name, why):
    failures.append("%s: %s" % (name, why))


def same(name, what, a, b, white=None):
    """RGBA pictures a and b pixel for pixel; transparent pixels match whatever
    their colour, and with white both are first laid over that colour."""
    if a.size != b.size:
        return fail(name, "%s: %s, but %s" % (what, b.size, a.size))
    if white is not None:
        a, b = [Image.alpha_composite(Image.new("RGBA", p.size, white + (255,)), p) for p in (a, b)]
    pa, pb = a.load(), b.load()
    for y in range(a.size[1]):
        for x in range(a.size[0]):
            ca, cb = pa[x, y], pb[x, y]
            if ca != cb and not (ca[3] == 0 and cb[3] == 0):
                return fail(name, "%s: pixel (%d, %d) is %s, the PNG's %s" % (what, x, y, cb, ca))


for name, args, pic, stdin in cases:
    try:
        # Without a width the picture lays each line of its text as one,
        # as -w 0 does the text, with a clear dot around it.
        fit = not any(a in ("-w", "-t") or a.startswith(("--width", "--termwidth")) for a in args)
        margin = 1 if fit else 0
        dots = text_dots(run(in_text(args) + ["-i", "#"] + (["-w", "0"] if fit else []), stdin))
        files = {}
        for fmt in ("png", "svg", "html"):
            files[fmt] = os.path.join(work, "p." + fmt)
            with open(files[fmt], "wb") as f:
                f.write(run(args + pic + ["-E", fmt], stdin))
    except RuntimeError as e:
        fail(name, str(e))
        continue
    scale = int(next((p.split("=")[1] for p in pic if p.startswith("--scale=")), "4"))
    bg = next((p.split("=")[1] for p in pic if p.startswith("--background=")), None)
    bg = css_base.get(bg, bg)
    bg = tuple(int(bg[i:i + 2], 16) for i in (1, 3, 5)) if bg else None
    png = Image.open(files["png"])
    if png.mode not in ("P", "1") or png.info.get("interlace"):
        fail(name, "the PNG is %s, not a palette" % png.mode)
    png = png.convert("RGBA")
    w, h = png.size
    # The picture's width is the text's widest row or its span; its height
    # the text's lines, an empty line a row of clear dots.
    if h != (len(dots) + margin) * scale:
        fail(name, "the PNG is %d rows high, the text %d rows of %d" % (h, len(dots), scale))
        continue
    px = png.load()
    bad = None
    for y in range(h):
        ty = y // scale - margin
        row = dots[ty] if ty >= 0 else []
        for x in range(w):
            tx = x // scale - margin
            d = row[tx] if 0 <= tx < len(row) else None
            want = (d + (255,)) if d else ((bg + (255,)) if bg else None)
            got = px[x, y]
            if (want is None and got[3] != 0) or (want is not None and got != want):
                bad = bad or (x, y, got, want)
    if bad:
        fail(name, "PNG pixel (%d, %d) is %s, the text's dot %s" % bad)
    if any(len(r) > w // scale - 2 * margin for r in dots):
        fail(name, "a row of the text is wider than the PNG")
    # The SVG: well-formed XML of the PNG's size, rendered as the PNG.
    root = ET.parse(files["svg"]).getroot()
    if root.tag != "{http://www.w3.org/2000/svg}svg" or root.get("width") != str(w) or \
            root.get("height") != str(h):
        fail(name, "the SVG's root: %s %s" % (root.tag, root.attrib))
    rendered = os.path.join(work, "svg.png")
    subprocess.run([rsvg, files["svg"], "-o", rendered], check=True)
    same(name, "the SVG rendered", png, Image.open(rendered).convert("RGBA"))
    # The HTML page in a window of the picture's size.
    shot = os.path.join(work, "shot.png")
    # A browser that hangs on a loaded machine, now and then, is tried once
    # more with a profile of its own.
    for attempt in (1, 2):
        profile = tempfile.mkdtemp(dir=work)
        cmd = [chromium, "--headless", "--disable-gpu", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--no-first-run",
               "--user-data-dir=" + profile, "--hide-scrollbars", "--window-size=%d,%d" % (w, h),
               "--screenshot=" + shot, "file://" + files["html"]]
        if os.geteuid() == 0:
            cmd.insert(1, "--no-sandbox")
        try:
            subprocess.run(cmd, check=True, capture_output=True, timeout=90)
            break
        except subprocess.TimeoutExpired:
            if attempt == 2:
                raise
    same(name, "the HTML page in Chromium", png, Image.open(shot).convert("RGBA"), white=(255, 255, 255))

# Every CSS color name: the colour of a set dot of the PNG, against the
# same name as librsvg draws it, a square of its own in one SVG.
names = sorted(__import__("PIL.ImageColor", fromlist=["colormap"]).colormap)
svg = os.path.join(work, "names.svg")
with open(svg, "w") as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="1">' % len(names))
    for i, n in enumerate(names):
        f.write('<rect x="%d" y="0" width="1" height="1" fill="%s"/>' % (i, n))
    f.write("</svg>")
subprocess.run([rsvg, svg, "-o", os.path.join(work, "names.png")], check=True)
drawn_by_rsvg = Image.open(os.path.join(work, "names.png")).convert("RGB").load()
for i, n in enumerate(names):
    try:
        png = os.path.join(work, "name.png")
        with open(png, "wb") as f:
            f.write(run(["-m", "■", "--color=" + n, "--scale=1", "-E", "png"]))
        colours = {c for c in Image.open(png).convert("RGBA").getdata() if c[3] != 0}
        want = drawn_by_rsvg[i, 0] + (255,)
        if colours != {want}:
            fail("--color=" + n, "the PNG's colours are %s, librsvg's %s" % (sorted(colours), want))
    except RuntimeError as e:
        fail("--color=" + n, str(e))

shutil.rmtree(work)
for f in failures:
    print("FAIL: " + f)
sys.exit(1 if failures else 0)
