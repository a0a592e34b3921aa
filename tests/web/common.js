// common.js: what the web page's tests and benchmark share: the native command, a static server on 127.0.0.1, Debian's Chromium.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

// The native command over text as its standard input, with no terminal
// and none of the variables the module's environment lacks (COLUMNS for
// -t; NO_COLOR and COLORTERM, which turn colour off or to 24-bit codes),
// and without the fonts of the system, which the module has none of
// (--no-fallback: a character the built-in font lacks is 〓 in both): its
// status, output bytes and messages.
function native(ref, args, text) {
  const { spawnSync } = require('node:child_process');
  const env = { ...process.env };
  for (const v of ['COLUMNS', 'NO_COLOR', 'COLORTERM']) delete env[v];
  const r = spawnSync(ref, ['--no-fallback', ...args], { input: text, env, maxBuffer: 1 << 30 });
  return { status: r.status, out: r.stdout, err: r.stderr.toString('utf8') };
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm' };

// Serves the files of dir by their names, on a port the system chooses;
// resolves to the server, whose base address is base(server).
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = path.basename(new URL(req.url, 'http://127.0.0.1').pathname) || 'index.html';
    const file = path.join(dir, name);
    if (!fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    res.end(fs.readFileSync(file));
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

const base = (server) => `http://127.0.0.1:${server.address().port}/`;

// Debian's Chromium, found on PATH, headless. Its sandbox cannot start as
// root; as anyone else it stays on.
async function launch(chromium) {
  const { execFileSync } = require('node:child_process');
  const exe = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath: exe, headless: true, args });
}

// The pairs [want, got] of PNG files in dir, decoded by PIL (Debian's
// python3-pil, through python): why the first pair that differs in size
// or in any pixel's colour and alpha differs, or null when none does.
function png_differs(python, dir, pairs) {
  const { spawnSync } = require('node:child_process');
  const script = `
import json, sys
from PIL import Image
for want, got in json.loads(sys.argv[2]):
    a = Image.open(sys.argv[1] + "/" + want); b = Image.open(sys.argv[1] + "/" + got)
    if a.size != b.size: sys.exit(f"{got}: size {b.size}, not {a.size}")
    if a.convert("RGBA").tobytes() != b.convert("RGBA").tobytes(): sys.exit(f"{got}: pixels differ")
    print(got, a.size)
`;
  const r = spawnSync(python, ['-c', script, dir, JSON.stringify(pairs)]);
  if (r.status !== 0) return r.stderr.toString() + r.stdout.toString();
  const seen = r.stdout.toString().trim().split('\n').length;
  return seen === pairs.length ? null : `${seen} of ${pairs.length} pictures compared`;
}

module.exports = { native, serve, base, launch, png_differs };
