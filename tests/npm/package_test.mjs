// package_test.mjs: the npm package, installed offline from its file into
// a fresh npm project, against the native sobrel-utf8 on a table of texts
// and options: its text and its pictures byte for byte, its PNG pixel for
// pixel (decoded by PIL), its errors and its warnings.
import test from 'node:test';
import assert from 'node:assert';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const tgz = path.resolve(process.env.SOBREL_NPM ?? path.join(top, 'build/npm/sobrel-1.0.0.tgz'));
// Debian's Python, which has PIL (python3-pil).
const python = process.env.SOBREL_PYTHON ?? '/usr/bin/python3';
const ref = process.env.SOBREL_UTF8 ?? path.join(top, 'build/dev/sobrel-utf8');
// The web tests' helpers: PNGs compared by PIL.
const common = createRequire(import.meta.url)('../web/common.js');

// The native command with no terminal and none of the variables that the
// module's environment lacks (COLUMNS, NO_COLOR, COLORTERM).
function native(args) {
  const env = { ...process.env };
  for (const v of ['COLUMNS', 'NO_COLOR', 'COLORTERM']) delete env[v];
  const r = spawnSync(ref, args, { env, maxBuffer: 1 << 30 });
  return { status: r.status, out: r.stdout, err: r.stderr.toString('utf8') };
}

// A fresh npm project with the package installed from its file alone.
const project = fs.mkdtempSync(path.join(os.tmpdir(), 'sobrel-npm-'));
test.after(() => fs.rmSync(project, { recursive: true, force: true }));
let s, cjs;
test.before(async () => {
  fs.writeFileSync(path.join(project, 'package.json'), '{"name":"try","version":"1.0.0","private":true}\n');
  const r = spawnSync('npm', ['install', '--offline', '--no-audit', '--no-fund', tgz], { cwd: project });
  assert.strictEqual(r.status, 0, r.stderr.toString());
  const req = createRequire(path.join(project, 'package.json'));
  cjs = req('sobrel');
  const esm = path.join(path.dirname(req.resolve('sobrel')), 'index.mjs');
  assert.ok(esm.startsWith(path.join(project, 'node_modules')), esm);
  s = await (await import(pathToFileURL(esm).href)).load();
});

const sample = '東雲の空 sobrel ｻﾝﾌﾟﾙ ①';
// Each case: the package's options and the command's, for -m TEXT.
const cases = [
  { text: 'こんにちは', options: { fallback: false }, args: ['--no-fallback'] },
  { text: 'こんにちは', options: {}, args: [] },
  { text: sample, options: { width: 40, pixels: 'half' }, args: ['-w', '40', '-p', 'half'] },
  { text: sample, options: { pixels: 'quad', width: 0 }, args: ['-p', 'quad', '-w', '0'] },
  { text: sample, options: { pixels: 'braille', char: 'x' }, args: ['-p', 'braille', '-i', 'x'] },
  { text: sample, options: { char: '##', ambiguous: 'wide' }, args: ['-i', '##', '--ambiguous=wide'] },
  { text: sample, options: { color: 'red' }, args: ['--color=red'] },
  { text: sample, options: { color: '#102030', pixels: 'half' }, args: ['--color=#102030', '-p', 'half'] },
  { text: sample, options: { gradient: ['red', 'blue'], gradientDir: 'down' },
    args: ['--gradient=red,blue', '--gradient-dir=down'] },
  { text: sample, options: { gradient: 'red,#00ff00,blue' }, args: ['--gradient=red,#00ff00,blue'] },
  { text: sample, options: { rainbow: true, pixels: 'half' }, args: ['--rainbow', '-p', 'half'] },
  { text: sample, options: { rainbow: false, lineBreaks: false }, args: [] },
  { text: '東京', options: { align: 'centre', width: 100 }, args: ['-c', '-w', '100'] },
  { text: '東京', options: { align: 'center', width: 100 }, args: ['--center', '-w', '100'] },
  { text: '東京', options: { align: 'right', width: 70 }, args: ['-r', '-w', '70'] },
  { text: '東京', options: { align: 'left', width: 70 }, args: ['-l', '-w', '70'] },
  { text: '東京\n\n大阪', options: { lineBreaks: true }, args: ['-n'] },
  { text: '東京\n大阪', options: {}, args: [] },
  { text: '', options: {}, args: [] },
  { text: '-x', options: {}, args: [] },  // a text that looks like an option
];

test('render is the command\'s -m TEXT, byte for byte', () => {
  for (const c of cases) {
    const want = native([...c.args, '-m', c.text]);
    assert.strictEqual(want.status, 0, JSON.stringify(c) + want.err);
    assert.strictEqual(s.render(c.text, c.options), want.out.toString('utf8'), JSON.stringify(c));
  }
});

test('require() gives the same package', async () => {
  const c = await cjs.load();
  assert.strictEqual(c.render('こんにちは', { pixels: 'half' }), native(['-p', 'half', '-m', 'こんにちは']).out.toString());
  assert.strictEqual(c.version, native(['--version']).out.toString().trim().split(' ').pop());
});

const pictures = [
  { text: 'こんにちは', options: {}, args: [] },
  { text: sample, options: { scale: 2, background: 'white', color: 'blue' },
    args: ['--scale=2', '--background=white', '--color=blue'] },
  { text: '東京\n大阪', options: { lineBreaks: true, align: 'right', width: 60, rainbow: true, scale: 1 },
    args: ['-n', '-r', '-w', '60', '--rainbow', '--scale=1'] },
  { text: '夕焼け', options: { gradient: ['red', '#0000ff'], gradientDir: 'down', background: '#ffe0a0' },
    args: ['--gradient=red,#0000ff', '--gradient-dir=down', '--background=#ffe0a0'] },
  { text: '点', options: { pixels: 'braille', scale: 5 }, args: ['-p', 'braille', '--scale=5'] },
  { text: '', options: { scale: 3 }, args: ['--scale=3'] },
];

test('picture in svg and html is the command\'s -E svg and -E html', () => {
  for (const format of ['svg', 'html'])
    for (const c of pictures) {
      const want = native([...c.args, '-E', format, '-m', c.text]);
      assert.strictEqual(want.status, 0, want.err);
      const got = s.picture(c.text, { ...c.options, format });
      assert.strictEqual(typeof got, 'string');
      assert.strictEqual(got, want.out.toString('utf8'), `${JSON.stringify(c)} as ${format}`);
    }
});

// Both PNGs decoded by PIL: the same size, and every pixel the same
// colour and alpha.
test('picture in png has the command\'s pixels', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sobrel-png-'));
  try {
    const pairs = [];
    pictures.forEach((c, i) => {
      const want = native([...c.args, '-E', 'png', '-m', c.text]);
      assert.strictEqual(want.status, 0, want.err);
      const got = s.picture(c.text, { ...c.options, format: 'png' });
      assert.ok(got instanceof Uint8Array);
      fs.writeFileSync(path.join(dir, `${i}.want.png`), want.out);
      fs.writeFileSync(path.join(dir, `${i}.got.png`), got);
      pairs.push([`${i}.want.png`, `${i}.got.png`]);
    });
    assert.strictEqual(common.png_differs(python, dir, pairs), null);
    // A picture the command refuses is refused with its message, and the
    // module's next runs ask for no PNG again.
    assert.throws(() => s.picture('abc', { format: 'png', scale: 0 }), (e) =>
      e instanceof Error && e.message === native(['-E', 'png', '--scale=0', '-m', 'abc']).err.trim().split('\n').pop());
    assert.match(s.render('x', { export: 'list' }), /^text\nsvg\nhtml\n$/);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// A refusal is an Error whose message is the command's (its line after
// the usage), nothing drawn; the options that the package checks itself
// are TypeErrors.
test('a refused option throws the command\'s message', () => {
  for (const [options, args] of [[{ width: -1 }, ['-w', '-1']], [{ scale: 0 }, ['--scale=0', '-E', 'svg']],
                                 [{ pixels: 'tiny' }, ['-p', 'tiny']], [{ bogus: true }, ['--bogus']]]) {
    const want = native([...args, '-m', 'abc']);
    assert.strictEqual(want.status, 1);
    assert.strictEqual(want.out.length, 0);
    const line = want.err.trim().split('\n').pop();
    assert.match(line, /^sobrel-utf8: /);
    const call = args.includes('-E') ? () => s.picture('abc', { ...options, format: 'svg' }) : () => s.render('abc', options);
    assert.throws(call, (e) => e instanceof Error && e.message === line, JSON.stringify(options));
  }
  assert.throws(() => s.render('abc', { align: 'middle' }), TypeError);
  assert.throws(() => s.picture('abc', { format: 'gif' }), TypeError);
});

// A character that the built-in font lacks is drawn as 〓, and its report
// goes to the call's onWarning, else to load's; it is never thrown.
test('a lacking character warns, and is drawn', async () => {
  const text = 'a\uE000b';
  const want = native(['--no-fallback', '-m', text]);
  assert.strictEqual(want.status, 1);
  assert.ok(want.out.length > 0);
  const said = [];
  const got = s.render(text, { fallback: false, onWarning: (m) => said.push(m) });
  assert.strictEqual(got, want.out.toString('utf8'));
  assert.deepStrictEqual(said, [want.err.trim()]);
  const loaded = [];
  const t = await cjs.load({ onWarning: (m) => loaded.push(m) });
  t.render(text, { fallback: false });
  assert.deepStrictEqual(loaded, [want.err.trim()]);
  // Drawn in a picture too.
  const svg = native(['--no-fallback', '-E', 'svg', '-m', text]);
  assert.strictEqual(t.picture(text, { format: 'svg', fallback: false, onWarning: () => {} }), svg.out.toString());
});
