"""sobrel: text as large banner letters, from Python.

The banner is what the command ``sobrel-utf8 OPTIONS -m TEXT`` prints,
byte for byte, drawn by libsobrel, which the package holds::

    import sobrel
    print(sobrel.render("こんにちは", pixels="half", width=40), end="")
    open("hello.png", "wb").write(sobrel.picture("こんにちは"))

The options are the command's long options as keywords, ``_`` for
``-``: ``width=40`` is ``--width=40``, ``rainbow=True`` is ``--rainbow``
and False leaves an option out, ``fallback=False`` is
``--no-fallback``, ``align`` is ``left``, ``center`` (``centre``) or
``right`` (or ``l``, ``c``, ``r``), and a list or tuple is joined with
commas (``gradient=("red", "blue")``). An option or text that the
command refuses raises ValueError with its message; a character that no
font has is drawn as 〓 and its report is a warning (SobrelWarning).
"""

from __future__ import annotations

import codecs
import io
import sys
import warnings

from . import _sobrel

# The types are for the checkers alone: typing takes longer to import
# than the rest of the package and its first banner together.
TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import IO, Any, Callable, Iterable, Optional, Union

__all__ = ["render", "picture", "Banner", "SobrelWarning", "options", "__version__"]

__version__: str = _sobrel.version()


class SobrelWarning(UserWarning):
    """A report of a banner drawn whole: a character that no font has,
    drawn as 〓, or a text that is not UTF-8, drawn up to the fault."""


_ALIGN = {
    "left": "left",
    "l": "left",
    "center": "center",
    "centre": "center",
    "c": "center",
    "right": "right",
    "r": "right",
}


def _option(key: str, value: Any) -> Optional[str]:
    """The engine's option for one keyword, or None to leave it out."""
    if key == "align":
        where = _ALIGN.get(value) if isinstance(value, str) else None
        if where is None:
            raise ValueError(f"sobrel: align is left, center or right, not {value!r}")
        return where
    name = key.replace("_", "-")
    if key == "fallback" and isinstance(value, bool):
        return None if value else "no-fallback"
    if value is True:
        return name
    if value is False or value is None:
        return None
    if isinstance(value, (list, tuple)):
        value = ",".join(str(v) for v in value)
    return f"{name}={value}"


def options(**kwargs: Any) -> list[bytes]:
    """The engine's options for the keywords, as UTF-8 bytes, in order:
    ``options(width=40, pixels="half")`` is
    ``[b"width=40", b"pixels=half"]``."""
    out = []
    for key, value in kwargs.items():
        o = _option(key, value)
        if o is not None:
            out.append(o.encode("utf-8"))
    return out


def _check(status: int, said: Optional[str], stacklevel: int) -> None:
    """Raises or warns as the status says."""
    if status == _sobrel.OK:
        return
    text = (said or "").rstrip("\n")
    if status == _sobrel.REPORTED:
        warnings.warn(text, SobrelWarning, stacklevel=stacklevel + 1)
    elif status == _sobrel.REFUSED:
        raise ValueError(text or "sobrel: refused")
    elif status == _sobrel.FAILED:
        raise OSError(text or "sobrel: the banner could not be written")
    elif status == _sobrel.BUSY:
        raise RuntimeError("sobrel: called from the write function of a banner being drawn")
    else:
        raise RuntimeError(f"sobrel: unknown status {status}")


def render(text: Union[str, bytes], **kwargs: Any) -> str:
    """The banner of text, the bytes that ``sobrel-utf8 -m TEXT`` prints
    with the options of the keywords, as str::

        render("こんにちは", width=40, pixels="half")

    Raises ValueError for an option or text refused, with the command's
    message; warns (SobrelWarning) with the command's report for a
    character that no font has. The GIL is let go while it draws."""
    status, banner, said = _sobrel.render(options(**kwargs), text, True)
    _check(status, said, 2)
    return banner


def picture(text: Union[str, bytes], format: str = "png", **kwargs: Any) -> bytes:
    """The picture of the banner of text, the bytes that
    ``sobrel-utf8 -E FORMAT -m TEXT`` prints with the options of the
    keywords: format is ``png``, ``svg`` or ``html``; ``scale`` and
    ``background`` set its pixels a dot and its clear colour."""
    if "export" in kwargs:
        raise TypeError("picture() takes the format, not export")
    status, data, said = _sobrel.render(options(export=format, **kwargs), text, False)
    _check(status, said, 2)
    return data


def _writer(file: Any) -> Callable[[bytes], Any]:
    """A function that takes pieces of the banner as bytes and writes them
    to file: as they are to a binary file, decoded to a text file (a
    character may be split between two pieces)."""
    if isinstance(file, io.TextIOBase):
        text = True
    elif isinstance(file, (io.RawIOBase, io.BufferedIOBase)):
        text = False
    else:
        # Another file-like object: it takes bytes unless it refuses them.
        try:
            file.write(b"")
            text = False
        except TypeError:
            text = True
    if not text:
        return file.write
    decode = codecs.getincrementaldecoder("utf-8")().decode
    return lambda piece: file.write(decode(piece))


class Banner:
    """A banner fed text in pieces and drawn to file as it is fed::

        with sobrel.Banner(sys.stdout, pixels="half") as b:
            b.write("こんにち")
            b.write("は")

    file (sys.stdout unless given) is a text file, which is given str, or
    a binary one, which is given bytes. The options are those of render;
    one refused raises ValueError here. Each block goes to file when it
    is complete, in memory that does not grow with the text; close ends
    the banner (a picture, export="svg" and the like, comes whole then)."""

    def __init__(self, file: Optional[IO[Any]] = None, **kwargs: Any) -> None:
        self._open(file, options(**kwargs), 3)

    def _open(self, file: Optional[IO[Any]], opts: list[bytes], stacklevel: int) -> None:
        self._file = sys.stdout if file is None else file
        self._engine = _sobrel.Engine(opts, _writer(self._file))
        self._closed = False
        _check(self._engine.status(), self._engine.message(), stacklevel)

    def write(self, text: Union[str, bytes]) -> int:
        """Feeds text (str, or UTF-8 bytes); a character may be split
        between two writes of bytes. Returns len(text)."""
        if self._closed:
            raise ValueError("sobrel: write to a closed banner")
        status = self._engine.write(text)
        if status != _sobrel.OK:
            _check(status, self._engine.message(), 2)
        return len(text)

    def writelines(self, lines: Iterable[Union[str, bytes]]) -> None:
        """Feeds each of lines, as write does."""
        for line in lines:
            self.write(line)

    def close(self) -> None:
        """Ends the banner: draws what is left of it to the file, and
        flushes the file when it can; a second call does nothing. Warns for a report, raises
        OSError for a failed write, or what the file's write raised."""
        if self._closed:
            return
        self._closed = True
        status = self._engine.close()
        if status == _sobrel.OK or status == _sobrel.REPORTED:
            flush = getattr(self._file, "flush", None)
            if flush is not None:
                flush()
        _check(status, self._engine.message(), 2)

    @property
    def closed(self) -> bool:
        """Whether the banner has been closed."""
        return self._closed

    def __enter__(self) -> "Banner":
        return self

    def __exit__(self, kind: Any, value: Any, traceback: Any) -> None:
        # After an exception in the block the banner is left undrawn.
        if kind is None:
            self.close()
        else:
            self._closed = True


def _banner(file: IO[Any], opts: list[bytes]) -> Banner:
    """A Banner of the engine's options as they are (for the command)."""
    banner = Banner.__new__(Banner)
    banner._open(file, opts, 3)
    return banner
