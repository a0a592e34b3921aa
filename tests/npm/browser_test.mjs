// browser_test.mjs: the npm package as an ES module in Debian's headless
// Chromium, loaded from its installed folder, served on 127.0.0.1: its
// text and SVG byte for byte the native command's, a refusal thrown, a
// report warned, and a PNG refused, a browser having no synchronous
// deflate.
import test from 'node:test';
import assert from 'node:assert';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const tgz = path.resolve(process.env.SOBREL_NPM ?? path.join(top, 'build/npm/sobrel-1.0.0.tgz'));
const ref = process.env.SOBREL_UTF8 ?? path.join(top, 'build/dev/sobrel-utf8');
const req = createRequire(path.join(top, 'package.json'));
const common = req('./tests/web/common.js');
const { chromium } = req('playwright-core');

test('the package in a browser draws what the command draws', async () => {
  const project = fs.mkdtempSync(path.join(os.tmpdir(), 'sobrel-npm-web-'));
  let browser, server;
  try {
    fs.writeFileSync(path.join(project, 'package.json'), '{"name":"try","version":"1.0.0","private":true}\n');
    const r = spawnSync('npm', ['install', '--offline', '--no-audit', '--no-fund', tgz], { cwd: project });
    assert.strictEqual(r.status, 0, r.stderr.toString());
    const dir = path.join(project, 'node_modules', 'sobrel');
    fs.writeFileSync(path.join(dir, 'index.html'), '<!DOCTYPE html><meta charset="utf-8"><title>t</title>\n');
    server = await common.serve(dir);
    browser = await common.launch(chromium);
    const page = await browser.newPage();
    await page.goto(common.base(server));
    const got = await page.evaluate(async () => {
      const said = [];
      const s = await (await import('./index.mjs')).load({ onWarning: (m) => said.push(m) });
      let refused = null, png = null;
      try {
        s.render('x', { width: -1 });
      } catch (e) {
        refused = e instanceof Error ? e.message : 'not an Error';
      }
      // A browser has no synchronous deflate for a PNG.
      try {
        s.picture('x', { format: 'png' });
      } catch (e) {
        png = e instanceof Error ? e.message : 'not an Error';
      }
      return {
        text: s.render('東京 sobrel', { pixels: 'half', align: 'right', width: 60, color: 'green' }),
        svg: s.picture('こんにちは', { format: 'svg', background: '#ffe0a0' }),
        lacking: s.render('a\uE000', { fallback: false }),
        refused,
        png,
        said,
      };
    });
    const want = (args) => common.native(ref, args, '');
    assert.strictEqual(got.text, want(['-p', 'half', '-r', '-w', '60', '--color=green', '-m', '東京 sobrel']).out.toString());
    assert.strictEqual(got.svg, want(['-E', 'svg', '--background=#ffe0a0', '-m', 'こんにちは']).out.toString());
    const lacking = want(['-m', 'a\uE000']);
    assert.strictEqual(got.lacking, lacking.out.toString());
    assert.deepStrictEqual(got.said, [lacking.err.trim()]);
    assert.strictEqual(got.refused, want(['-w', '-1', '-m', 'x']).err.trim().split('\n').pop());
    assert.match(got.png, /^sobrel: a PNG is deflated with node's zlib/);
  } finally {
    if (browser) await browser.close();
    if (server) server.close();
    fs.rmSync(project, { recursive: true, force: true });
  }
});
