#!/bin/bash
# npm.sh: the npm package beside figlet from npm, side by side in node,
# pinned with taskset to one processor (CPU, by default the last), ROUNDS
# rounds (15), each package in turn in every round:
#   - start: import, load and the first banner, of こんにちは for sobrel
#     and of "hello" for figlet, timed inside a fresh node (the start of
#     node itself left out), and the whole run of that node;
#   - render: one banner of ten characters (あいうえおかきくけこ, one
#     block), and figlet's of "hello", the mean of a round's renders;
#   - memory: the resident set and the heap of one node, warmed up with a
#     hundred thousand renders, before a million renders and after each
#     quarter of them, and after a hundred thousand each of refusals,
#     reports and pictures, for sobrel alone.
# The table gives the fastest, median and slowest round. It packs the
# package (tools/dev.sh npm) and installs it, and figlet from the npm
# registry, into a folder of their own outside the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-15}
cpu=${CPU:-$(($(nproc) - 1))}
renders=${RENDERS:-1000000}
tools/dev.sh npm >/dev/null
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo '{"name":"bench","version":"1.0.0","private":true}' >"$dir/package.json"
tgz=$(echo "$PWD"/build/npm/sobrel-*.tgz)
(cd "$dir" && npm install -s --no-audit --no-fund "$tgz" figlet@1.12.0 >/dev/null)
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "$cpu"); fi
echo "$(bench/cpu.sh), CPU $cpu, $rounds rounds; node $(node --version)," \
  "figlet $(node -p "require('$dir/node_modules/figlet/package.json').version")"
cat >"$dir/bench.mjs" <<'JS'
import { spawnSync } from 'node:child_process';
const [rounds, renders, dir] = process.argv.slice(2).map((a, i) => (i < 2 ? Number(a) : a));
const sobrel = `${dir}/node_modules/sobrel/index.mjs`;
const figlet = `${dir}/node_modules/figlet/package.json`;

// The code in a fresh node, the time it prints, and the whole run.
const timed = (code) => {
  const t = performance.now();
  const r = spawnSync(process.execPath, ['--input-type=module', '-e', code], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(r.stderr);
  return [Number(r.stdout), performance.now() - t];
};
const start = {
  sobrel: `const t = performance.now(); const { load } = await import(${JSON.stringify(sobrel)});
           (await load()).render('こんにちは'); console.log(performance.now() - t);`,
  figlet: `import { createRequire } from 'node:module'; const t = performance.now();
           createRequire(${JSON.stringify(figlet)})('figlet').textSync('hello'); console.log(performance.now() - t);`,
};
// Each round a node of its own, its renders after some to warm up.
const render = {
  sobrel: `const s = await (await import(${JSON.stringify(sobrel)})).load(); const f = () => s.render('あいうえおかきくけこ');
           const n = 20000;`,
  figlet: `import { createRequire } from 'node:module'; const g = createRequire(${JSON.stringify(figlet)})('figlet');
           const f = () => g.textSync('hello'); const n = 2000;`,
};
const mean = (setup) => `${setup} for (let i = 0; i < 1000; i++) f(); const t = performance.now();
  for (let i = 0; i < n; i++) f(); console.log((performance.now() - t) / n);`;

const times = { start: {}, whole: {}, render: {} };
for (const k of ['sobrel', 'figlet']) for (const w in times) times[w][k] = [];
for (let r = 0; r < rounds; r++)
  for (const k of ['sobrel', 'figlet']) {
    const [inside, whole] = timed(start[k]);
    times.start[k].push(inside);
    times.whole[k].push(whole);
    times.render[k].push(timed(mean(render[k]))[0]);
  }
const median = (s) => s[Math.floor(s.length / 2)];
const row = (name, xs, unit, scale) => {
  const s = [...xs].sort((a, b) => a - b);
  const f = (x) => (x * scale).toFixed(2).padStart(9);
  console.log(`  ${name.padEnd(24)} ${f(s[0])} ${f(median(s))} ${f(s[s.length - 1])}  ${unit}`);
};
console.log(`${''.padEnd(26)} ${'fastest'.padStart(9)} ${'median'.padStart(9)} ${'slowest'.padStart(9)}`);
console.log('import, load and first banner');
for (const k in times.start) row(k, times.start[k], 'ms', 1);
for (const k in times.whole) row(k + ', whole run', times.whole[k], 'ms', 1);
console.log('one banner');
for (const k in times.render) row(k, times.render[k], 'us', 1e3);
const sorted = (k) => [...times.render[k]].sort((a, b) => a - b);
console.log(`  figlet / sobrel, medians: ${(median(sorted('figlet')) / median(sorted('sobrel'))).toFixed(1)} x`);

// Memory: the resident set and the heap after warming up, and after the renders.
const memory = `const s = await (await import(${JSON.stringify(sobrel)})).load({ onWarning: () => {} });
  const at = () => { const m = process.memoryUsage(); return [m.rss >> 10, m.heapUsed >> 10]; };
  const others = (n) => { for (let i = 0; i < n; i++) {
    try { s.render('x', { width: -1 }); } catch {}
    s.render('😀', { fallback: false }); s.picture('絵', { format: 'svg' }); } };
  for (let i = 0; i < 100000; i++) s.render('あいうえおかきくけこ');
  others(1000); const points = [at()];
  for (let q = 0; q < 4; q++) { for (let i = 0; i < ${renders} / 4; i++) s.render('あいうえおかきくけこ'); points.push(at()); }
  others(${renders} / 10); points.push(at()); console.log(JSON.stringify(points));`;
const t = performance.now();
const r = spawnSync(process.execPath, ['--input-type=module', '-e', memory], { encoding: 'utf8' });
if (r.status !== 0) throw new Error(r.stderr);
const p = JSON.parse(r.stdout);
const rss = p.map((x) => x[0]), heap = p.map((x) => x[1]);
const d = (a, b) => (b - a >= 0 ? '+' : '') + (b - a);
console.log(`memory (RSS, KiB): ${rss[0]} before ${renders} renders, ${rss.slice(1, 5).join(' ')} after each quarter` +
            ` (${d(rss[0], rss[4])} in all, ${d(rss[1], rss[4])} after the first quarter),` +
            ` ${rss[5]} after ${renders / 10} each of refusals, reports and pictures (${d(rss[4], rss[5])});` +
            ` heap used ${heap.join(' ')} KiB; ${((performance.now() - t) / 1000).toFixed(0)} s`);
console.log('targets: load and first banner <= 50 ms, a banner <= 100 us, no growth');
JS
"${pin[@]}" node "$dir/bench.mjs" "$rounds" "$renders" "$dir"
