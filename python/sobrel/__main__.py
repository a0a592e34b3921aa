"""python3 -m sobrel [--OPTION[=VALUE]]... [TEXT]...: the banner of the
TEXTs, joined by spaces, or of standard input when there is none, as
``sobrel-utf8 OPTIONS -m TEXT`` prints it. The options are the
command's long options (``--width=40``, ``--pixels=half``,
``--rainbow``); ``--`` ends them. Reports go to standard error, and the
exit status is 1 after one, as the command's."""

from __future__ import annotations

import os
import sys
import warnings

from . import SobrelWarning, _banner

USAGE = "usage: python3 -m sobrel [--OPTION[=VALUE]]... [TEXT]..."


def main(argv: list[str] | None = None) -> int:
    """Runs the command on argv (sys.argv[1:] unless given); returns its
    exit status."""
    args = sys.argv[1:] if argv is None else argv
    opts: list[str] = []
    texts: list[str] = []
    for i, a in enumerate(args):
        if a == "--":
            texts += args[i + 1 :]
            break
        if a in ("-h", "--help"):
            print(USAGE)
            print("The options are sobrel-utf8's long options; see sobrel-utf8 --help.")
            return 0
        if a.startswith("--"):
            opts.append(a[2:])
        elif a.startswith("-") and a != "-":
            print(f"{USAGE}\nsobrel: the options are long ones: {a!r}", file=sys.stderr)
            return 2
        else:
            texts.append(a)
    out = sys.stdout.buffer
    status = 0
    with warnings.catch_warnings(record=True) as said:
        warnings.simplefilter("always", SobrelWarning)
        try:
            # The options go to the engine as they are.
            banner = _banner(out, [o.encode("utf-8", "surrogateescape") for o in opts])
            if texts:
                banner.write(os.fsencode(" ".join(texts)))
            else:
                for piece in iter(lambda: sys.stdin.buffer.read(65536), b""):
                    banner.write(piece)
            banner.close()
        except ValueError as e:
            print(e, file=sys.stderr)
            return 1
        except OSError as e:
            print(f"sobrel: {e}", file=sys.stderr)
            return 1
    for w in said:
        print(w.message, file=sys.stderr)
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
