#!/bin/bash
# python.sh: the Python package beside Debian's pyfiglet, side by side,
# pinned with taskset to one processor (CPU, by default the last), ROUNDS
# rounds (15), each tool in turn in every round:
#   - start: import and the first banner, of こんにちは for sobrel and of
#     "hello" for pyfiglet, timed inside a fresh interpreter (the start of
#     the interpreter itself left out), and the whole run of that
#     interpreter, from its start to its exit;
#   - render: one banner of ten characters (あいうえおかきくけこ, one block),
#     and pyfiglet's of "hello" from a Figlet made once, the mean of a
#     round's renders;
#   - memory: the resident set of one process, warmed up with a hundred
#     thousand renders, before a million renders and after each quarter
#     of them, and after a hundred thousand banners, refused options,
#     reports and pictures each, for sobrel alone.
# The table gives the fastest, median and slowest round. It builds the
# wheel (tools/dev.sh wheel) and installs it into a venv of its own; it
# reports, and fails only when something cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-15}
cpu=${CPU:-$(($(nproc) - 1))}
renders=${RENDERS:-1000000}
tools/deps.sh bench
tools/dev.sh wheel >/dev/null
venv=build/wheel/bench-venv
rm -rf "$venv"
/usr/bin/python3 -m venv "$venv"
"$venv/bin/pip" install -q --no-index --disable-pip-version-check build/wheel/sobrel-*.whl
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "$cpu"); fi
echo "$(bench/cpu.sh), CPU $cpu, $rounds rounds; $(/usr/bin/python3 --version)," \
  "pyfiglet $(/usr/bin/python3 -c 'import pyfiglet; print(pyfiglet.__version__)')"
# The package's interpreter is the venv's, which is Debian's; pyfiglet is
# in Debian's own site-packages. -P keeps this folder off the path.
"${pin[@]}" /usr/bin/python3 -P - "$rounds" "$renders" "$PWD/$venv/bin/python" <<'EOF'
import statistics
import subprocess
import sys
import time

rounds, renders, ours = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
theirs = "/usr/bin/python3"

START = {
    "sobrel": (ours, "import sobrel; sobrel.render('こんにちは')"),
    "pyfiglet": (theirs, "import pyfiglet; pyfiglet.figlet_format('hello')"),
}
# Each round a process of its own, its renders after one to warm up.
RENDER = {
    "sobrel": (ours, "import sobrel; f = lambda: sobrel.render('あいうえおかきくけこ')", 20000),
    "pyfiglet": (theirs, "import pyfiglet; g = pyfiglet.Figlet(); f = lambda: g.renderText('hello')", 2000),
}


def timed(py, setup, n):
    """Seconds of the code in a fresh interpreter: setup and f() timed as
    one when n is 0, else the mean of n calls of f(); and the whole run."""
    if n == 0:
        code = f"import time\nt = time.perf_counter()\n{setup}\nprint(time.perf_counter() - t)"
    else:
        code = (f"import time\n{setup}\nf()\nt = time.perf_counter()\n"
                f"for _ in range({n}): f()\nprint((time.perf_counter() - t) / {n})")
    t = time.perf_counter()
    r = subprocess.run([py, "-P", "-c", code], capture_output=True, text=True, check=True)
    return float(r.stdout), time.perf_counter() - t


def row(name, times, unit, scale):
    s = sorted(times)
    print(f"  {name:<24} {s[0] * scale:9.2f} {statistics.median(s) * scale:9.2f}"
          f" {s[-1] * scale:9.2f}  {unit}")


start = {k: ([], []) for k in START}
render = {k: [] for k in RENDER}
for _ in range(rounds):
    for k, (py, setup) in START.items():
        inside, whole = timed(py, setup, 0)
        start[k][0].append(inside)
        start[k][1].append(whole)
    for k, (py, setup, n) in RENDER.items():
        render[k].append(timed(py, setup, n)[0])

print(f"{'':26} {'fastest':>9} {'median':>9} {'slowest':>9}")
print("import and first banner")
for k, (inside, whole) in start.items():
    row(k, inside, "ms", 1e3)
for k, (inside, whole) in start.items():
    row(k + ", whole run", whole, "ms", 1e3)
print("one banner")
for k, times in render.items():
    row(k, times, "us", 1e6)
ratio = statistics.median(render["pyfiglet"]) / statistics.median(render["sobrel"])
print(f"  pyfiglet / sobrel, medians: {ratio:.1f} x")

# Memory: the resident set after warming up, and after the renders.
code = f"""
import io, os, warnings
import sobrel
page = os.sysconf("SC_PAGE_SIZE")
def rss():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * page
warnings.simplefilter("ignore", sobrel.SobrelWarning)
def others(n):
    for _ in range(n):
        with sobrel.Banner(io.BytesIO(), pixels="half") as b:
            b.write("こんにちは")
        try:
            sobrel.render("x", width=-1)
        except ValueError:
            pass
        sobrel.render("😀", fallback=False)
        sobrel.picture("絵", "svg")
for _ in range(100000):
    sobrel.render("あいうえおかきくけこ")
others(1000)
points = [rss()]
for _ in range(4):
    for _ in range({renders} // 4):
        sobrel.render("あいうえおかきくけこ")
    points.append(rss())
others({renders} // 10)
points.append(rss())
print(*points)
"""
t = time.perf_counter()
r = subprocess.run([ours, "-P", "-c", code], capture_output=True, text=True, check=True)
kib = [int(x) // 1024 for x in r.stdout.split()]
print(f"memory (RSS, KiB): {kib[0]} before {renders} renders, {' '.join(map(str, kib[1:5]))}"
      f" after each quarter of them ({kib[4] - kib[0]:+d} in all, {kib[4] - kib[1]:+d} after"
      f" the first quarter), {kib[5]} after {renders // 10} each of banners, refusals, reports"
      f" and pictures ({kib[5] - kib[4]:+d}); {time.perf_counter() - t:.0f} s")
print("targets: import and first banner <= 20 ms, a banner <= 50 us, no growth")
EOF
