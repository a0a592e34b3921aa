# shellcheck shell=bash
# common.sh: the start that bench/run.sh and bench/utf8.sh share; they
# source it from the top of the repository.

# bench_start ROUNDS TARGET...: installs what the benchmark needs, builds
# the TARGETs (with the generator and the stopwatch) in a Release tree of
# build/bench and makes the inputs there (bench/inputs.sh). Sets rounds
# (ROUNDS unless the environment gives ROUNDS), cpu (CPU, by default the
# last processor), build, sobrel, stopwatch and in (the inputs' folder),
# work (a scratch folder removed at exit) and pin (the taskset command to
# pin to cpu, empty without taskset).
# shellcheck disable=SC2034 # the names are for the script that sources this
bench_start() {
  export LC_ALL=C
  rounds=${ROUNDS:-$1}
  shift
  cpu=${CPU:-$(($(nproc) - 1))}

  tools/deps.sh bench
  build=build/bench
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSOBREL_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target "$@" bench_gen bench_stopwatch >/dev/null
  sobrel=$PWD/$build/sobrel
  stopwatch=$PWD/$build/bench/bench_stopwatch
  in=$PWD/$build/inputs
  bench/inputs.sh "$in" "$PWD/$build/bench/bench_gen"

  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  pin=()
  if command -v taskset >/dev/null; then pin=(taskset -c "$cpu"); fi
}
