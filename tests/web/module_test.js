// module_test.js: the WebAssembly module under node against the native sobrel-utf8, byte for byte, on a table of texts and options.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const page = process.env.SOBREL_PAGE;  // the built page folder
const ref = process.env.SOBREL_UTF8;   // the native command
const { sobrel_draw, sobrel_options } = require(path.join(page, 'draw.js'));
const native = (args, text) => require('./common.js').native(ref, args, text);

const sample = '東雲の空\nsobrel ｻﾝﾌﾟﾙ ①\n';
const kinsoku = '「東京」へ、ようこそ。ちょっと待ってください！ Latin words stay whole.\n';
const lacking = '😀'.repeat(25) + '\u0301x\uE000\n';
// Every case runs in one module, one after the other, as the page runs
// them: a run must not see what an earlier one left (a layout's report,
// getopt's place in a group of options, the reader's line count).
const cases = [
  { args: [], text: sample },
  { args: [], text: '' },
  { args: ['-w', '10'], text: '漢字' },  // a glyph wider than the width
  { args: [], text: '漢字' },            // and no report of it here
  { args: ['-w', '40'], text: sample },
  { args: ['-w', '0'], text: sample },
  { args: ['-t'], text: sample },
  { args: ['-n', '-c', '-w', '100'], text: '東京\n\n大阪\n' },
  { args: ['-rw120'], text: sample },
  { args: ['-l', '-w', '72'], text: kinsoku },
  { args: ['-w', '50', '-c'], text: kinsoku },
  { args: ['-i', '##'], text: sample },
  { args: ['-i', '■', '-w', '64'], text: sample },
  { args: ['-i', '██'], text: 'ｱｲｳ' },
  { args: ['-i', '😀', '-n'], text: sample },
  { args: ['-', 'ab'], text: sample },
  { args: ['-i', ''], text: sample },
  { args: ['-i', 'a\tb'], text: sample },
  { args: ['-i', 'e\u0301'], text: sample },
  { args: ['-i', 'x'.repeat(17)], text: sample },
  { args: ['-i', 'ab', 'nofile.txt'], text: sample },
  { args: ['nofile.txt'], text: sample },
  { args: [], text: lacking },
  { args: [], text: Buffer.from([0xef, 0xbb, 0xbf, 0x41, 0x0d, 0x0a, 0x42, 0x0d, 0x0a]) },
  { args: [], text: Buffer.from([0x41, 0xe6, 0x9d, 0xb1, 0xff, 0x42]) },  // not UTF-8
  { args: [], text: Buffer.from([0x41, 0xe6, 0x9d]) },                    // cut short
  { args: ['-x'], text: sample },
  { args: ['-nx'], text: sample },  // stops in a group of short options
  { args: ['-n'], text: sample },   // which the next parse must not resume
  { args: ['--bogus'], text: sample },
  { args: ['--left=3'], text: sample },
  { args: ['--lef'], text: sample },
  { args: ['--c'], text: sample },  // --char, --center: ambiguous
  { args: ['-w'], text: sample },
  { args: ['-w', 'abc'], text: sample },
  { args: ['-w', '-1'], text: sample },
  { args: ['-w', '4097'], text: sample },
  { args: ['--width=4096', '-c'], text: sample },
  { args: ['-w', '0', '-r'], text: sample },
  { args: ['-m', 'hi', '-m', '世界'], text: '' },
  { args: ['-m', 'hi', 'file'], text: '' },
  { args: ['a', 'b', 'c'], text: sample },
  { args: ['--', '-', '#'], text: sample },
  // The dense forms, each with a layout, and ambiguous width, which pads
  // the narrower cells.
  { args: ['-p', 'half'], text: sample },
  { args: ['-p', 'quad', '-w', '40'], text: sample },
  { args: ['--pixels=braille', '-n', '-c', '-w', '60'], text: kinsoku },
  { args: ['--pixels=dot', '-i', '##'], text: '漢字' },
  { args: ['-p', 'half', '--ambiguous=wide', '-r', '-w', '70'], text: 'ｱｲｳ漢' },
  { args: ['--ambiguous=wide', '-i', '■'], text: sample },  // a display text of ambiguous width
  { args: ['--ambiguous=narrow', '-p', 'quad'], text: lacking },
  { args: ['-p', 'sixel'], text: sample },
  { args: ['--ambiguous=medium'], text: sample },
  // Colour in text: the module has no COLORTERM, so 256-colour codes,
  // and a named colour by its own code of the sixteen.
  { args: ['--color=red'], text: sample },
  { args: ['--color=#ff8800', '-p', 'quad'], text: sample },
  { args: ['--color=bright-cyan', '-i', '██', '-n'], text: 'ｱｲ\nｳ' },
  { args: ['--gradient=red,yellow', '-p', 'half', '-w', '60'], text: kinsoku },
  { args: ['--gradient=#000000,#ffffff,#0000ff', '--gradient-dir=down', '-n'], text: sample },
  { args: ['--rainbow', '-p', 'braille'], text: sample },
  { args: ['--color=blue', '--rainbow'], text: '虹' },  // the last of them counts
  { args: ['--color=nope'], text: sample },
  { args: ['--color=#12345'], text: sample },
  { args: ['--gradient=red'], text: sample },
  { args: ['--gradient=red,,blue'], text: sample },
  { args: ['--gradient-dir=up', '--gradient=red,blue'], text: sample },
  // Compact letters and spacing, in text, a dense form and colour.
  { args: ['-k'], text: sample },
  { args: ['-k', '-w', '45', '-c'], text: kinsoku },
  { args: ['--spacing=3', '-p', 'quad', '--rainbow', '-w', '60'], text: sample },
  { args: ['-k', '--spacing=0', '-E', 'svg', '-w', '120'], text: kinsoku },
  { args: ['--spacing=x'], text: sample },
  // Pictures: SVG and HTML, with their scale, background and colours;
  // -w then counts dots.
  { args: ['-E', 'svg'], text: sample },
  { args: ['-E', 'svg', '--scale=1', '--background=white', '-w', '200', '-c'], text: kinsoku },
  { args: ['--export=svg', '--rainbow', '-n'], text: sample },
  { args: ['-E', 'svg', '--gradient=blue,green', '--gradient-dir=down', '-p', 'half'], text: '漢字' },
  { args: ['-E', 'html', '--scale=8', '--color=#123456', '--background=#fafafa'], text: '漢字' },
  { args: ['-E', 'html', '-m', 'hi', '-m', '世界'], text: '' },
  { args: ['-E', 'svg'], text: '' },
  { args: ['-E', 'svg'], text: lacking },
  { args: ['-E', 'text', '--color=green'], text: 'ｱ' },
  { args: ['-E', 'svg', '--scale=1024', '-w', '0'], text: '東雲の空' },  // wider than SVG takes
  { args: ['-E', 'gif'], text: sample },
  { args: ['--scale=0', '-E', 'svg'], text: sample },
  { args: ['--scale=1025', '-E', 'svg'], text: sample },
  { args: ['--background=transparent', '-E', 'svg'], text: sample },
  { args: ['--help'], text: '' },
  { args: ['--version'], text: '' },
];

let mod;
test.before(async () => {
  const factory = require(path.join(page, 'sobrel.js'));
  mod = await factory({ wasmBinary: fs.readFileSync(path.join(page, 'sobrel.wasm')) });
});

test('the module prints what the command prints', () => {
  for (const c of cases) {
    const what = `sobrel-utf8 ${JSON.stringify(c.args)} < ${JSON.stringify(c.text.toString())}`;
    const want = native(c.args, c.text);
    const got = sobrel_draw(mod, c.args, c.text, 1 << 30);
    assert.strictEqual(got.status, want.status, what);
    assert.strictEqual(got.err, want.err, what);
    assert.ok(Buffer.from(got.out).equals(want.out), what + ': standard output differs');
    assert.strictEqual(got.total, want.out.length, what);
  }
});

// The table of options that the page reads is the command's: its
// options, in the order of the native command's help, each with its
// letter and the name of its value as the help shows them.
test('the module\'s table of options is the one of the command\'s help', () => {
  const help = native(['--help'], '').out.toString();
  const listed = [];
  for (const m of help.matchAll(/^(?:  -(.), |      )--([a-z-]+)(?:=(\S+))?/gm))
    listed.push({ name: m[2], letter: m[1] ?? '', value: m[3] ?? null });
  assert.ok(listed.length > 20, `${listed.length} options in the help`);
  assert.deepStrictEqual(sobrel_options(mod), listed);
  // The table stays the same from one call to the next, and after a run.
  sobrel_draw(mod, ['-w', '40'], sample, 1 << 16);
  assert.deepStrictEqual(sobrel_options(mod), listed);
});

// The module has no PNG: -E list leaves it out, and -E png is refused as
// a build without libpng refuses it, before a byte of the picture.
test('the module writes no PNG, and says so', () => {
  const list = sobrel_draw(mod, ['-E', 'list'], '', 1 << 16);
  assert.strictEqual(Buffer.from(list.out).toString(), 'text\nsvg\nhtml\n');
  assert.strictEqual(list.status, 0);
  const png = sobrel_draw(mod, ['-E', 'png'], sample, 1 << 16);
  assert.strictEqual(png.status, 1);
  assert.strictEqual(png.total, 0);
  assert.match(png.err, /^sobrel-utf8: this build writes no PNG/);
});

// A megabyte of text: the reader's pieces, the layouts' blocks and the
// output buffer turn over many times.
test('a megabyte of text, with and without a layout', () => {
  const line = '東雲の空 sobrel ｻﾝﾌﾟﾙ ①、「かな」。\n';
  const text = line.repeat(Math.ceil((1 << 20) / Buffer.byteLength(line)));
  for (const args of [[], ['-n', '-c', '-w', '200'], ['-i', '##', '-w', '0']]) {
    const want = native(args, text);
    const got = sobrel_draw(mod, args, text, 1 << 30);
    assert.strictEqual(got.status, want.status, args.join(' '));
    assert.ok(Buffer.from(got.out).equals(want.out), args.join(' ') + ': standard output differs');
  }
});

// What passes the bound is counted, not kept, and the run goes on to the
// end: the messages about the end of the text are still said.
test('output past the bound is counted, and the run still ends as the command does', () => {
  const text = sample.repeat(200) + '😀\n';
  const want = native([], text);
  const got = sobrel_draw(mod, [], text, 1000);
  assert.strictEqual(got.out.length, 1000);
  assert.ok(Buffer.from(got.out).equals(want.out.subarray(0, 1000)));
  assert.strictEqual(got.total, want.out.length);
  assert.strictEqual(got.status, 1);
  assert.strictEqual(got.err, want.err);
});

// The README's size of the page is the built page's, to a few per cent:
// every file that the page loads, the module alone, and the module as
// gzip sends it.
test('the README states the size of the page', { skip: process.env.SOBREL_STATED_SIZE === '0' &&
      'the page of the portable composer alone is not the one served' }, () => {
  const readme = fs.readFileSync(path.join(__dirname, '..', '..', 'README.md'), 'utf8');
  const m = readme.replace(/\s+/g, ' ').match(
      /about (\d+) KiB in all \(the module (\d+) KiB, (\d+) KiB gzipped\)/);
  assert.ok(m, 'the README states no size of the page');
  const size = (f) => fs.statSync(path.join(page, f)).size;
  const files = ['index.html', 'draw.js', 'png.js', 'page.js', 'page.css', 'sobrel.js', 'sobrel.wasm'];
  const wasm = fs.readFileSync(path.join(page, 'sobrel.wasm'));
  const built = [files.reduce((n, f) => n + size(f), 0), wasm.length,
                 require('node:zlib').gzipSync(wasm).length];
  for (let i = 0; i < 3; i++) {
    const kib = built[i] / 1024;
    assert.ok(Math.abs(Number(m[i + 1]) - kib) <= 0.03 * kib,
              `the README says ${m[i + 1]} KiB, the build makes ${kib.toFixed(1)}`);
  }
});
