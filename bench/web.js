// web.js: the time from a change of the text to the drawn banner on the web page in headless Chromium, beside the native command's.
//
//   node bench/web.js PAGE_DIR SOBREL_UTF8 [ROUNDS]
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { chromium } = require('playwright-core');
const { serve, base, launch } = require('../tests/web/common.js');

const [page_dir, ref, rounds_arg] = process.argv.slice(2);
const rounds = Number(rounds_arg || 9);
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

// A hundred characters of Japanese prose with some Latin letters, and
// the same text in lines to a mebibyte.
const line = '東雲の空に浮かぶ雲を、sobrel は大きな文字で描きます。ｶﾀｶﾅ も漢字も、16 ドットの字形から。\n';
const short = line.repeat(2).slice(0, 100);
const long = line.repeat(Math.ceil((1 << 20) / Buffer.byteLength(line)));

// The native command with args over the same text in a file, its output
// to /dev/null: the median of the rounds, start-up included.
function native(args, text) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'sobrel-web-')), 'text');
  fs.writeFileSync(file, text);
  const null_fd = fs.openSync('/dev/null', 'w');
  const times = [];
  for (let i = 0; i < rounds; i++) {
    const t0 = process.hrtime.bigint();
    spawnSync(ref, args.concat([file]), { stdio: ['ignore', null_fd, 'ignore'] });
    times.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  fs.rmSync(path.dirname(file), { recursive: true });
  return median(times);
}

(async () => {
  const server = await serve(page_dir);
  const browser = await launch(chromium);
  const page = await browser.newPage();
  await page.goto(base(server));
  await page.waitForFunction(() => document.body.dataset.drawn !== undefined);
  // One change of the text, as a key typed or a paste: the page's own
  // figures (the command's run in the module, and the time from the event
  // to the banner laid out) and the time to the next frame after it, when
  // the banner is on the screen.
  async function change(before, after, type) {
    if (type === 'key') {
      await page.evaluate((before) => {
        const el = document.getElementById('text');
        el.value = before;
        el.dispatchEvent(new InputEvent('input', { bubbles: true }));
        el.focus();
        el.setSelectionRange(el.value.length, el.value.length);
      }, before);
      await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0))));
      const t0 = Date.now();
      await page.keyboard.press('x');
      await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0))));
      return { drawn: NaN, run: NaN, shown: Date.now() - t0 };
    }
    return page.evaluate(async ([before, after, type]) => {
      const el = document.getElementById('text');
      const frame = () => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0)));
      el.value = before;
      el.dispatchEvent(new InputEvent('input', { bubbles: true }));
      await frame();
      const t0 = performance.now();
      el.value = after;
      el.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: type }));
      const drawn = Number(document.body.dataset.drawn);
      const run = Number(document.body.dataset.run);
      await frame();
      return { drawn, run, shown: performance.now() - t0 };
    }, [before, after, type]);
  }
  // Each case with the page's controls it sets (none: the defaults) and
  // the command's options they stand for. The colours of a gradient in
  // half blocks change every few cells, so that the page lays out a span
  // for each run of a colour.
  const plain = { pixels: '', paint: '' }, painted = { pixels: 'half', paint: 'gradient' };
  const rows = [
    ['a key typed, 100 characters', short.slice(0, -1), short, 'insertText', plain, []],
    ['1 MiB pasted', '', long, 'insertFromPaste', plain, []],
    // A key pressed at the end of a long text, which is drawn on a pause
    // in typing: the key's time is that to the next frame (page_shown_ms,
    // through the keyboard: the browser's own edit of the field, not a
    // new value of 1 MiB); the banner follows the pause.
    ['a key pressed, 1 MiB', long, long + 'x', 'key', plain, []],
    ['a key typed, gradient, half', short.slice(0, -1), short, 'insertText', painted,
     ['-p', 'half', '--gradient=red,yellow']],
    ['1 MiB pasted, gradient, half', '', long, 'insertFromPaste', painted,
     ['-p', 'half', '--gradient=red,yellow']],
  ];
  console.log(`page ${page_dir}; ${rounds} rounds, medians; native ${ref}`);
  console.log('case                          module_ms  page_drawn_ms  page_shown_ms  native_ms');
  const col = (a, w) => median(a).toFixed(1).padStart(w);
  for (const [name, before, after, type, controls, args] of rows) {
    // The command's own defaults, not a visitor's: no line breaks kept.
    await page.setChecked('#lines', false);
    await page.selectOption('#pixels', controls.pixels);
    await page.selectOption('#paint', controls.paint);
    const run = [], drawn = [], shown = [];
    for (let i = 0; i < rounds; i++) {
      const r = await change(before, after, type);
      run.push(r.run);
      drawn.push(r.drawn);
      shown.push(r.shown);
    }
    console.log(`${name.padEnd(30)}${col(run, 9)}${col(drawn, 15)}${col(shown, 15)}${col([native(args, after)], 11)}`);
  }
  await browser.close();
  server.close();
})();
