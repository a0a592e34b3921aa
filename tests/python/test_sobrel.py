"""The package sobrel, as installed from its wheel, against the native
command: render, picture and Banner give the bytes that sobrel-utf8 -m
prints for the same options, and its messages.

SOBREL_UTF8 names the command; build/dev/sobrel-utf8 unless it is set.
"""

import io
import os
import subprocess
import sys
import threading
import warnings

import pytest

import sobrel

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UTF8 = os.environ.get("SOBREL_UTF8", os.path.join(TOP, "build", "dev", "sobrel-utf8"))


def command(argv, text):
    """What sobrel-utf8 ARGV -m TEXT prints: (stdout, stderr, status)."""
    r = subprocess.run([UTF8, *argv, "-m", text], capture_output=True)
    return r.stdout, r.stderr.decode("utf-8"), r.returncode


def reports(stderr):
    """The command's messages, its usage lines left out, as the engine
    reports them."""
    return "\n".join(ln for ln in stderr.splitlines() if ln.startswith("sobrel-utf8: "))


def test_the_package_is_the_installed_wheel():
    # Not a copy of the sources: the C part is there, in site-packages.
    assert "site-packages" in sobrel.__file__
    assert sobrel.__version__ == "1.0.0"


# The keywords and the command's options that they stand for.
CASES = [
    ("こんにちは", dict(fallback=False), ["--no-fallback"]),
    ("こんにちは", dict(width=40, pixels="half"), ["-w", "40", "-p", "half"]),
    ("sobrel ｻﾝﾌﾟﾙ ①", {}, []),
    ("", {}, []),
    ("漢字とかな", dict(color="red"), ["--color=red"]),
    ("漢字とかな", dict(color="#3080ff", pixels="quad"), ["--color=#3080ff", "-p", "quad"]),
    ("グラデーション", dict(gradient=("red", "blue"), gradient_dir="down"),
     ["--gradient=red,blue", "--gradient-dir=down"]),
    ("虹色", dict(rainbow=True, pixels="braille"), ["--rainbow", "-p", "braille"]),
    ("虹色", dict(rainbow=False), []),
    ("真ん中", dict(align="centre", width=70), ["-c", "-w", "70"]),
    ("真ん中", dict(align="c", width=70), ["--center", "-w", "70"]),
    ("右へ", dict(align="right", width=60), ["-r", "-w", "60"]),
    ("左へ", dict(align="l", width=60, fallback=True), ["--left", "-w", "60"]),
    ("一行目\n二行目", dict(line_breaks=True), ["-n"]),
    ("一行目\n二行目", dict(width=0), ["-w", "0"]),
    ("■#", dict(char="##"), ["-i", "##"]),
    ("■█", dict(ambiguous="wide", pixels="half"), ["--ambiguous=wide", "-p", "half"]),
    ("あいうえおかきくけこさしすせそ", dict(width=50, char="█"), ["-w", "50", "-i", "█"]),
]


@pytest.mark.parametrize("text,kwargs,argv", CASES)
def test_render_is_the_command(text, kwargs, argv):
    out, err, status = command(argv, text)
    assert status == 0, err
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert sobrel.render(text, **kwargs) == out.decode("utf-8")


@pytest.mark.parametrize(
    "kwargs,want",
    [
        (dict(width=40, pixels="half"), [b"width=40", b"pixels=half"]),
        (dict(line_breaks=True, rainbow=False), [b"line-breaks"]),
        (dict(fallback=False), [b"no-fallback"]),
        (dict(fallback=True), []),
        (dict(gradient_dir="down", gradient=["red", "#00ff00"]),
         [b"gradient-dir=down", b"gradient=red,#00ff00"]),
        (dict(align="centre"), [b"center"]),
        (dict(align="r"), [b"right"]),
        (dict(char="■"), ["char=■".encode("utf-8")]),
    ],
)
def test_keywords_are_the_long_options(kwargs, want):
    assert sobrel.options(**kwargs) == want


def test_a_bad_alignment_is_a_value_error():
    with pytest.raises(ValueError, match="align"):
        sobrel.render("x", align="middle")


@pytest.mark.parametrize(
    "kwargs,argv",
    [
        (dict(width=-1), ["-w", "-1"]),
        (dict(pixels="hex"), ["-p", "hex"]),
        (dict(bogus="1"), ["--bogus=1"]),
        (dict(color="mauve"), ["--color=mauve"]),
    ],
)
def test_a_refused_option_is_a_value_error_with_the_message(kwargs, argv):
    out, err, status = command(argv, "x")
    assert status == 1 and out == b""
    with pytest.raises(ValueError) as e:
        sobrel.render("x", **kwargs)
    assert str(e.value) == reports(err)
    with pytest.raises(ValueError):
        sobrel.Banner(io.StringIO(), **kwargs)


def test_a_nul_in_the_text_is_a_value_error():
    with pytest.raises(ValueError):
        sobrel.render("a\0b")


@pytest.mark.parametrize("text", ["a😀b", "한국어"])
def test_a_character_no_font_has_is_a_warning(text):
    out, err, status = command(["--no-fallback"], text)
    assert status == 1
    with pytest.warns(sobrel.SobrelWarning) as said:
        banner = sobrel.render(text, fallback=False)
    assert banner == out.decode("utf-8")
    assert [str(w.message) for w in said] == [reports(err)]


def test_text_that_is_not_utf8_is_a_warning():
    text = b"ab\xffcd"
    r = subprocess.run([UTF8, "-m", text], capture_output=True)
    assert r.returncode == 1
    with pytest.warns(sobrel.SobrelWarning) as said:
        banner = sobrel.render(text)
    assert banner.encode("utf-8") == r.stdout
    assert str(said[0].message) == reports(r.stderr.decode("utf-8"))


def decode_png(data):
    from PIL import Image

    with Image.open(io.BytesIO(data)) as im:
        im = im.convert("RGBA")
        return im.size, im.tobytes()


@pytest.mark.parametrize(
    "text,kwargs,argv",
    [
        ("こんにちは", {}, []),
        ("絵", dict(scale=2, background="white", color="blue"),
         ["--scale=2", "--background=white", "--color=blue"]),
        ("虹の絵です", dict(rainbow=True, width=30), ["--rainbow", "-w", "30"]),
    ],
)
def test_png_decodes_to_the_commands_pixels(text, kwargs, argv):
    out, err, status = command(["-E", "png", *argv], text)
    assert status == 0, err
    data = sobrel.picture(text, **kwargs)
    assert isinstance(data, bytes)
    size, pixels = decode_png(data)
    assert size[0] > 0 and size[1] > 0
    assert (size, pixels) == decode_png(out)


@pytest.mark.parametrize("fmt", ["svg", "html"])
@pytest.mark.parametrize(
    "kwargs,argv",
    [({}, []), (dict(gradient="red,yellow", scale=3), ["--gradient=red,yellow", "--scale=3"])],
)
def test_svg_and_html_are_the_commands_bytes(fmt, kwargs, argv):
    out, err, status = command(["-E", fmt, *argv], "絵と字")
    assert status == 0, err
    assert sobrel.picture("絵と字", format=fmt, **kwargs) == out


def test_picture_takes_its_format_not_export():
    with pytest.raises(TypeError):
        sobrel.picture("x", export="svg")


class Pieces(io.RawIOBase):
    """A binary file that keeps each piece written to it."""

    def __init__(self):
        self.pieces = []

    def writable(self):
        return True

    def write(self, b):
        self.pieces.append(bytes(b))
        return len(b)


# A short text, and one whose banner comes in several pieces, split
# inside characters.
@pytest.mark.parametrize("text", ["こんにちは、世界。" * 4, "漢字" * 500])
@pytest.mark.parametrize("kind", ["text", "binary", "raw", "file"])
def test_banner_writes_the_commands_bytes(kind, text, tmp_path):
    out, _, _ = command(["-w", "60", "-p", "half"], text)
    raw = text.encode("utf-8")
    if kind == "text":
        f = io.StringIO()
    elif kind == "binary":
        f = io.BytesIO()
    elif kind == "raw":
        f = Pieces()
    else:
        f = open(tmp_path / "banner.txt", "w", encoding="utf-8")
    with sobrel.Banner(f, width=60, pixels="half") as b:
        # Pieces that split characters between writes.
        for i in range(0, len(raw), 7):
            b.write(raw[i : i + 7])
    if kind == "text":
        assert f.getvalue() == out.decode("utf-8")
    elif kind == "binary":
        assert f.getvalue() == out
    elif kind == "raw":
        assert b"".join(f.pieces) == out
    else:
        f.close()
        assert (tmp_path / "banner.txt").read_bytes() == out
    assert b.closed
    b.close()  # a second close draws nothing more


def test_a_text_file_takes_characters_split_between_pieces():
    # The engine may hand over its banner in pieces of any size.
    f = io.StringIO()
    write = sobrel._writer(f)
    data = "ﾛﾛ  ■\n".encode("utf-8")
    for i in range(len(data)):
        write(data[i : i + 1])
    assert f.getvalue() == "ﾛﾛ  ■\n"


def test_banner_of_str_and_its_report():
    out, err, _ = command(["--no-fallback"], "顔😀")
    f = io.BytesIO()
    b = sobrel.Banner(f, fallback=False)
    b.write("顔")
    b.write("😀")
    with pytest.warns(sobrel.SobrelWarning) as said:
        b.close()
    assert f.getvalue() == out
    assert str(said[0].message) == reports(err)
    with pytest.raises(ValueError):
        b.write("more")


def test_banner_to_stdout_by_default(capsys):
    out, _, _ = command([], "既定")
    with sobrel.Banner() as b:
        b.write("既定")
    assert capsys.readouterr().out == out.decode("utf-8")


def test_what_the_file_raises_comes_out_of_close():
    class Full(io.RawIOBase):
        def writable(self):
            return True

        def write(self, b):
            raise OSError(28, "No space left on device")

    b = sobrel.Banner(Full())
    b.write("満杯")
    with pytest.raises(OSError) as e:
        b.close()
    assert e.value.errno == 28


def test_a_render_from_a_banners_file_is_refused_not_a_deadlock():
    # The file's write runs while the library draws the banner: a call
    # back into it is told it is busy.
    class Nested(io.RawIOBase):
        def writable(self):
            return True

        def write(self, b):
            sobrel.render("内")
            return len(b)

    b = sobrel.Banner(Nested())
    b.write("外")
    with pytest.raises(RuntimeError, match="write function"):
        b.close()
    # The library is free again afterwards.
    assert sobrel.render("後") == command([], "後")[0].decode("utf-8")


def test_threads_render_at_once():
    cases = [
        (text, kwargs, command(argv, text)[0].decode("utf-8"))
        for text, kwargs, argv in CASES
        if text
    ]
    wrong = []
    start = threading.Barrier(8)

    def work(k):
        start.wait()
        for i in range(40):
            text, kwargs, want = cases[(k + i) % len(cases)]
            if sobrel.render(text, **kwargs) != want:
                wrong.append((k, i))
        # A banner being drawn while the others render.
        f = io.StringIO()
        with sobrel.Banner(f) as b:
            b.write(cases[k % len(cases)][0])
        if f.getvalue() != sobrel.render(cases[k % len(cases)][0]):
            wrong.append((k, "banner"))

    # A thread that held the GIL while it waited for the library would
    # stop them all: a deadlock fails the test instead of hanging it.
    threads = [threading.Thread(target=work, args=(k,), daemon=True) for k in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(timeout=300)
    assert not any(t.is_alive() for t in threads)
    assert wrong == []


@pytest.mark.parametrize(
    "args,stdin,argv,text",
    [
        (["--width=40", "--pixels=half", "こんにちは"], None, ["-w", "40", "-p", "half"], "こんにちは"),
        (["--rainbow", "--", "--not-an-option", "two"], None, ["--rainbow"], "--not-an-option two"),
        (["--no-fallback"], "標準入力\n".encode("utf-8"), ["--no-fallback"], "標準入力\n"),
    ],
)
def test_the_command_of_the_package(args, stdin, argv, text):
    want, _, _ = command(argv, text)
    r = subprocess.run([sys.executable, "-m", "sobrel", *args], input=stdin or b"",
                       capture_output=True)
    assert (r.returncode, r.stderr, r.stdout) == (0, b"", want)


def test_the_command_of_the_package_reports():
    _, err, _ = command(["--no-fallback"], "😀")
    r = subprocess.run([sys.executable, "-m", "sobrel", "--no-fallback", "😀"], capture_output=True)
    assert r.returncode == 1
    assert r.stderr.decode("utf-8").rstrip("\n") == reports(err)
    r = subprocess.run([sys.executable, "-m", "sobrel", "--width=-1", "x"], capture_output=True)
    assert r.returncode == 1 and r.stdout == b""
    assert "invalid width" in r.stderr.decode("utf-8")
