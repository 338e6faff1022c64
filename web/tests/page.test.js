// The page played in a real browser: Debian's Chromium, headless, driven by playwright-core.
// Run by `./dev test-web` (node --test); needs a built page (tools/web/build.sh).
//   DAZZLE_SITE      the page folder (default build-web/web/site)
//   DAZZLE_CHROMIUM  the browser (default: chromium on PATH)
// Screenshots go to build-web/test-web/, figures (download size, start-up times) to its figures.txt.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');
const { declineAge, tap } = require('./page.js');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = process.env.DAZZLE_SITE || path.join(ROOT, 'build-web', 'web', 'site');
const OUT = path.join(ROOT, 'build-web', 'test-web');
const LOAD_TIMEOUT = 90000;
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const TABLET = { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let server, origin, browser;
const figures = [];

function findChromium() {
  if (process.env.DAZZLE_CHROMIUM) return process.env.DAZZLE_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'dazzle.wasm')), `no page in ${SITE}: run tools/web/build.sh`);
  fs.mkdirSync(OUT, { recursive: true });
  // Port 0: the server takes a free port and says which.
  server = spawn('python3', [path.join(ROOT, 'tools', 'web', 'serve.py'), SITE, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  origin = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(d));
      if (m) resolve(`http://127.0.0.1:${m[1]}`);
    });
    server.on('exit', () => reject(new Error('the page server stopped')));
  });
  browser = await chromium.launch({
    executablePath: findChromium(),
    // This machine's network is closed: Chromium's own background traffic would only fail.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (figures.length) fs.writeFileSync(path.join(OUT, 'figures.txt'), figures.join('\n') + '\n');
});

// A page of the game with its log and every request it makes recorded.
async function open(context, query = '?sw=off') {
  const page = await context.newPage();
  // Times every animation-frame callback, the game's frames among them (figures only).
  await page.addInitScript(() => {
    window.dazzleCallbacks = [];
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => raf((t) => {
      const from = performance.now();
      f(t);
      window.dazzleCallbacks.push([from, performance.now() - from]);
    });
  });
  const log = [];
  const outside = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  page.on('request', (r) => { if (!r.url().startsWith(origin + '/') && !r.url().startsWith('blob:')) outside.push(r.url()); });
  const started = Date.now();
  await page.goto(`${origin}/index.html${query}`);
  return { page, log, outside, started };
}

async function waitForLog(game, text, timeout = LOAD_TIMEOUT) {
  const until = Date.now() + timeout;
  for (;;) {
    if (game.log.some((l) => l.includes(text))) return;
    const failed = game.log.find((l) => l.startsWith('page error'));
    if (failed) throw new Error(failed);
    if (Date.now() > until) throw new Error(`no "${text}" in the page's log:\n${game.log.join('\n')}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The data folder as the game sees it: path -> text.
async function dataFolder(page) {
  return page.evaluate(() => {
    const out = {};
    const walk = (dir) => {
      for (const name of Module.FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const p = dir + '/' + name;
        if (Module.FS.isDir(Module.FS.stat(p).mode)) walk(p);
        else out[p] = Module.FS.readFile(p, { encoding: 'utf8' });
      }
    };
    walk('/data');
    return out;
  });
}

// What the browser's storage holds for the data folder (IDBFS keeps one IndexedDB database per mount).
async function storedPaths(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('/data');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result;
      const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => { resolve(keys.result.map(String)); db.close(); };
      keys.onerror = () => reject(keys.error);
    };
  }));
}

// The first start asks for the player's age: declined, then Start tapped where the game says it is.
async function startPlaying(game) {
  await declineAge(game);
  await tap(game, 'Cover/Start');
}

test('the download is the page, the game and its content, and says how large it is', () => {
  let raw = 0, packed = 0;
  for (const f of fs.readdirSync(SITE)) {
    const bytes = fs.readFileSync(path.join(SITE, f));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  figures.push(`download: ${(raw / 1048576).toFixed(1)} MiB, ${(packed / 1048576).toFixed(1)} MiB gzip-compressed`);
  for (const f of ['index.html', 'shell.js', 'dazzle.js', 'dazzle.wasm', 'dazzle-mt.js', 'dazzle-mt.wasm',
    'dazzle-mt.worker.js', 'content.js', 'content.data', 'content-rest.js', 'content-rest.data', 'sw.js',
    'manifest.webmanifest', 'icon-192.png', 'icon-512.png'])
    assert.ok(fs.existsSync(path.join(SITE, f)), `${f} is missing from the page`);
});

test('on a phone the cover appears, Start reaches the mode select, and nothing is fetched from elsewhere', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await open(context);
    await waitForLog(game, 'Cover loaded in');
    const times = await game.page.evaluate(() => ({ first: window.dazzleFirstFrame }));
    figures.push(`phone: first frame ${Math.round(times.first)} ms after navigation, cover loaded ` +
      `${Date.now() - game.started} ms after the request`);
    assert.ok(game.log.some((l) => /^Display 1082x2402 on /.test(l)), 'the screen is the viewport in device pixels');
    await game.page.waitForTimeout(1500);  // the cover fades in
    await game.page.screenshot({ path: path.join(OUT, 'phone-cover.png') });
    await startPlaying(game);
    await waitForLog(game, 'Mode Select loaded in');
    await game.page.waitForTimeout(1000);
    await game.page.screenshot({ path: path.join(OUT, 'phone-mode-select.png') });
    // The game's frames on the mode select (its stars drift) over two seconds: how many the browser
    // called, and how long one took.
    await game.page.waitForTimeout(2000);
    const frames = await game.page.evaluate(() => {
      const now = performance.now();
      const d = window.dazzleCallbacks.filter((c) => c[0] > now - 2000).map((c) => c[1]).sort((a, b) => a - b);
      return { count: d.length, median: d[d.length >> 1], p90: d[Math.floor(d.length * 0.9)] };
    });
    figures.push(`phone, mode select: ${frames.count / 2} frames a second, a frame ${frames.median.toFixed(1)} ms ` +
      `(90% within ${frames.p90.toFixed(1)} ms) in headless Chromium with software WebGL`);
    assert.deepEqual(game.outside, []);
  } finally {
    await context.close();
  }
});

test('the save file is in the browser storage and survives a reload', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await open(context);
    await waitForLog(game, 'Cover loaded in');
    await startPlaying(game);
    await waitForLog(game, 'Mode Select loaded in');
    const before = await dataFolder(game.page);
    assert.ok(Object.keys(before).length > 0, 'the game saved nothing');
    // Stored once the frame that saved is over.
    const until = Date.now() + 10000;
    let stored = [];
    while (Date.now() < until) {
      stored = await storedPaths(game.page);
      if (Object.keys(before).every((p) => stored.includes(p))) break;
      await game.page.waitForTimeout(200);
    }
    assert.deepEqual(Object.keys(before).filter((p) => !stored.includes(p)), [], 'files not in the storage');
    game.log.length = 0;
    await game.page.reload();
    await waitForLog(game, 'Cover loaded in');
    const afterReload = await dataFolder(game.page);
    for (const [p, text] of Object.entries(before)) assert.equal(afterReload[p], text, `${p} after the reload`);
    assert.deepEqual(game.outside, []);
  } finally {
    await context.close();
  }
});

test('the browser\'s back gesture and Escape are the back key: on the mode select they end the game', async () => {
  for (const [how, back] of [['back gesture', (page) => page.evaluate(() => history.back())],
    ['Escape', (page) => page.keyboard.press('Escape')]]) {
    const context = await browser.newContext(PHONE);
    try {
      const game = await open(context);
      await waitForLog(game, 'Cover loaded in');
      await startPlaying(game);
      await waitForLog(game, 'Mode Select loaded in');
      await game.page.waitForTimeout(500);
      const address = game.page.url();
      await back(game.page);
      await waitForLog(game, 'Dazzle Dress-Up stopped after', 15000);
      assert.equal(game.page.url(), address, `the ${how} left the page`);
    } finally {
      await context.close();
    }
  }
});

test('on a tablet and in landscape the cover fits the screen', async () => {
  for (const [name, shape] of [['tablet', TABLET], ['landscape', { viewport: { width: 1280, height: 720 } }]]) {
    const context = await browser.newContext(shape);
    try {
      const game = await open(context);
      await waitForLog(game, 'Cover loaded in');
      await game.page.waitForTimeout(1500);
      await game.page.screenshot({ path: path.join(OUT, `${name}-cover.png`) });
      assert.deepEqual(game.outside, []);
    } finally {
      await context.close();
    }
  }
});

test('once opened, the game starts again with the network gone', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await open(context, '');
    await waitForLog(game, 'Cover loaded in');
    // The service worker has kept every file of the page.
    await game.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (;;) {
        const cache = await caches.open('dazzle-page');
        const keys = (await cache.keys()).map((r) => new URL(r.url).pathname);
        if (keys.some((k) => k.endsWith('/content.data')) && keys.some((k) => k.endsWith('/dazzle.wasm'))) return;
        await new Promise((r) => setTimeout(r, 200));
      }
    });
    await context.setOffline(true);
    game.log.length = 0;
    await game.page.reload();
    await waitForLog(game, 'Cover loaded in');
  } finally {
    await context.close();
  }
});
