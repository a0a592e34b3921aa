#!/bin/bash
# figlet.sh: the time to write the built-in font as a FIGlet font
# (sobrel-utf8 --figlet-font=flf --no-fallback, every character of code
# page 932) in each form, and the file's size; and the time figlet takes
# to load the half blocks' font and draw one line in it. A Release build
# of build/bench, pinned with taskset to one processor (CPU, by default
# the last), ROUNDS rounds (11), the forms in turn in every round; the
# fastest, median and slowest round. It reports, and fails only when
# something cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-11}
cpu=${CPU:-$(($(nproc) - 1))}
tools/deps.sh bench
build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSOBREL_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target sobrel-utf8 >/dev/null
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "$cpu"); fi
echo "$(bench/cpu.sh), CPU $cpu, $rounds rounds"
"${pin[@]}" /usr/bin/python3 -P - "$rounds" "$PWD/$build/sobrel-utf8" <<'PY'
import os
import statistics
import subprocess
import sys
import tempfile
import time

rounds, tool = int(sys.argv[1]), sys.argv[2]
forms = {"-p dot": ["-p", "dot"], "-p dot -i #": ["-p", "dot", "-i", "#"], "-p half": ["-p", "half"],
         "-p quad": ["-p", "quad"], "-p braille": ["-p", "braille"]}
work = tempfile.mkdtemp()
times = {f: [] for f in forms}
sizes = {}
for _ in range(rounds):
    for name, args in forms.items():
        out = os.path.join(work, "f.flf")
        with open(out, "wb") as f:
            t = time.perf_counter()
            subprocess.run([tool, "--figlet-font=flf", "--no-fallback"] + args, stdout=f, check=True)
            times[name].append(time.perf_counter() - t)
        sizes[name] = os.path.getsize(out)
print("| form | file | fastest ms | median ms | slowest ms |")
print("|---|---:|---:|---:|---:|")
for name in forms:
    t = sorted(times[name])
    print("| `%s` | %.2f MB | %.1f | %.1f | %.1f |" % (name, sizes[name] / 1e6, 1e3 * t[0],
                                                      1e3 * statistics.median(t), 1e3 * t[-1]))
# figlet loading the half blocks' font, every character of it, for one line.
half = os.path.join(work, "half.flf")
with open(half, "wb") as f:
    subprocess.run([tool, "--figlet-font=flf", "--no-fallback", "-p", "half"], stdout=f, check=True)
t = []
for _ in range(rounds):
    s = time.perf_counter()
    subprocess.run(["figlet", "-f", half, "-C", "utf8", "-w", "10000", "こんにちは"],
                   stdout=subprocess.DEVNULL, check=True)
    t.append(time.perf_counter() - s)
t.sort()
print("\nfiglet -f (the half blocks' font) -C utf8 こんにちは: fastest %.1f ms, median %.1f ms" %
      (1e3 * t[0], 1e3 * statistics.median(t)))
PY
