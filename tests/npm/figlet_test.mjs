// figlet_test.mjs: the FIGlet fonts of sobrel-utf8 --figlet-font read by
// figlet on npm, the reader behind most banner pages on the web: a text
// drawn in the font is the rows that sobrel-utf8 -w 0 draws of it in the
// same form (trailing spaces and the empty lines between blocks aside).
import test from 'node:test';
import assert from 'node:assert';
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const ref = process.env.SOBREL_UTF8 ?? path.join(top, 'build/dev/sobrel-utf8');
// The test tree's own npm packages (package-lock.json), figlet among them.
const figlet = createRequire(path.join(top, 'package.json'))('figlet');

function native(args) {
  const r = spawnSync(ref, args, { maxBuffer: 1 << 28 });
  assert.strictEqual(r.status, 0, r.stderr.toString());
  return r.stdout.toString('utf8');
}

const rows = (s) => s.split('\n').map((l) => l.replace(/ +$/, '')).filter((l) => l !== '').join('\n');

const text = 'Hi こんにちは漢字';
for (const form of [['-p', 'half'], ['-p', 'dot', '-i', '#'], ['-p', 'braille'], ['-p', 'dot']]) {
  test(`figlet on npm reads the font of ${form.join(' ')}`, () => {
    const font = native(['--figlet-font=flf', ...form, '--no-fallback', '-m', text]);
    const name = `sobrel ${form.join(' ')}`;
    figlet.parseFont(name, font);
    const drawn = figlet.textSync(text, { font: name, horizontalLayout: 'full', width: 10000 });
    assert.strictEqual(rows(drawn), rows(native(['-w', '0', ...form, '-m', text])));
  });
}
