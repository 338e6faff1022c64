// The page played in a real browser: Debian's Chromium, headless, driven by playwright-core.
// Run by `./dev test-web` (node --test); needs a built page (tools/web/build.sh).
//   DAZZLE_SITE      the page folder (default build-web/web/site)
//   DAZZLE_CHROMIUM  the browser (default: chromium on PATH)
// Screenshots go to build-web/test-web/, figures (download size, start-up times) to its figures.txt.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('./page.js');
const { SITE, OUT, PHONE, TABLET, declineAge, tap, waitForLog, dataFolder, storedFiles } = web;

let server, browser;
const figures = [];

before(async () => {
  server = await web.startServer();
  browser = await web.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
  if (figures.length) fs.writeFileSync(path.join(OUT, 'figures.txt'), figures.join('\n') + '\n');
});

// A page of the game with its log and every request it makes recorded.
function open(context, query = '?sw=off') { return web.open(context, server.origin, query); }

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
      stored = Object.keys(await storedFiles(game.page));
      if (Object.keys(before).every((p) => stored.includes(p))) break;
      await game.page.waitForTimeout(200);
    }
    assert.deepEqual(Object.keys(before).filter((p) => !stored.includes(p)), [], 'files not in the storage');
    game.log.length = 0;
    await game.page.reload();
    await waitForLog(game, 'Cover loaded in');
    const afterReload = await dataFolder(game.page);
    for (const [p, bytes] of Object.entries(before)) assert.deepEqual(afterReload[p], bytes, `${p} after the reload`);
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
