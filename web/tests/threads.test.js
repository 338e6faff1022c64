// The page's two games in a real browser (Debian's Chromium, headless, through playwright-core): served
// cross-origin isolated, the page runs the threaded game, which decodes on worker threads; served plainly,
// the single-threaded one, which decodes on the main thread between frames. Both must reach the mode
// select with no request leaving the page's origin, and the isolated page must start again offline.
// Run by `./dev test-web` (node --test); needs a built page (tools/web/build.sh).
//   DAZZLE_SITE      the page folder (default build-web/web/site)
//   DAZZLE_CHROMIUM  the browser (default: chromium on PATH)
// Figures (start-up times of both games, measured in this run) go to build-web/test-web/figures-threads.txt.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const web = require('./page.js');
const { SITE, OUT, PHONE, plainLog, waitForLog, declineAge, tap, dataFolder, storedFiles } = web;

const THREADED = /^Workers: (\d+) threads?$/;
const BETWEEN_FRAMES = 'Workers: none (decoding between frames)';

let browser;
const servers = {};  // 'isolated' / 'plain' -> { origin, stop() }
const figures = [];

before(async () => {
  for (const f of ['dazzle.wasm', 'dazzle-mt.js', 'dazzle-mt.wasm', 'dazzle-mt.worker.js'])
    assert.ok(fs.existsSync(path.join(SITE, f)), `no ${f} in ${SITE}: run tools/web/build.sh`);
  servers.isolated = await web.startServer(['--isolated']);
  servers.plain = await web.startServer();
  browser = await web.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  for (const s of Object.values(servers)) s.stop();
  if (figures.length) fs.writeFileSync(path.join(OUT, 'figures-threads.txt'), figures.join('\n') + '\n');
});

// A page of the game from one of the servers, with its log and every request it makes recorded.
function open(context, server, query = '?sw=off') { return web.open(context, servers[server].origin, query); }

// From the address to the cover, the first start's age question declined, then Start to the mode
// select. Returns the milliseconds from the request to the cover and to the mode select.
async function playToModeSelect(game) {
  const cover = await waitForLog(game, 'Cover loaded in');
  await declineAge(game);
  const tapped = Date.now();
  await tap(game, 'Cover/Start');
  const modeSelect = await waitForLog(game, 'Mode Select loaded in');
  return { cover: cover - game.started, modeSelect: modeSelect - tapped };
}

function workersLine(game) { return plainLog(game).find((l) => l.startsWith('Workers: ')); }

test('served isolated, the phone runs the threaded game: it decodes on threads and reaches the mode select', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await open(context, 'isolated');
    assert.equal(await game.page.evaluate(() => self.crossOriginIsolated), true, 'the page is not isolated');
    const times = await playToModeSelect(game);
    const line = workersLine(game);
    assert.match(line || '', THREADED, `the threaded game does not decode on threads: ${line}`);
    assert.ok(Number(THREADED.exec(line)[1]) >= 1);
    for (const f of ['/dazzle-mt.js', '/dazzle-mt.wasm', '/dazzle-mt.worker.js'])
      assert.ok(game.requests.includes(f), `${f} was not loaded`);
    assert.ok(!game.requests.includes('/dazzle.wasm'), 'the single-threaded game was loaded as well');
    assert.deepEqual(game.outside, []);
    await game.page.screenshot({ path: path.join(OUT, 'threads-mode-select.png') });
    figures.push(`threaded (${line}): cover ${times.cover} ms after the request, mode select ${times.modeSelect} ms ` +
      'after Start');
  } finally {
    await context.close();
  }
});

test('served plainly, the phone runs the single-threaded game, which decodes between frames', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await open(context, 'plain');
    assert.equal(await game.page.evaluate(() => self.crossOriginIsolated), false);
    const times = await playToModeSelect(game);
    assert.equal(workersLine(game), BETWEEN_FRAMES);
    assert.ok(game.requests.includes('/dazzle.wasm'), 'the single-threaded game was not loaded');
    assert.ok(!game.requests.some((r) => r.startsWith('/dazzle-mt')), 'the threaded game was loaded on a plain page');
    assert.deepEqual(game.outside, []);
    figures.push(`single-threaded (${BETWEEN_FRAMES}): cover ${times.cover} ms after the request, mode select ` +
      `${times.modeSelect} ms after Start`);
  } finally {
    await context.close();
  }
});

test('served isolated, what the threaded game saves reaches the browser storage and survives a reload', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await open(context, 'isolated');
    await playToModeSelect(game);
    const saved = await dataFolder(game.page);
    assert.ok(Object.keys(saved).length > 0, 'the game saved nothing');
    let stored = [];
    for (const until = Date.now() + 10000; Date.now() < until; await game.page.waitForTimeout(200)) {
      stored = Object.keys(await storedFiles(game.page));
      if (Object.keys(saved).every((p) => stored.includes(p))) break;
    }
    assert.deepEqual(Object.keys(saved).filter((p) => !stored.includes(p)), [], 'files not in the storage');
    game.log.length = 0;
    await game.page.reload();
    await waitForLog(game, 'Cover loaded in');
    assert.match(workersLine(game) || '', THREADED);
    const reloaded = await dataFolder(game.page);
    for (const [p, bytes] of Object.entries(saved)) assert.deepEqual(reloaded[p], bytes, `${p} after the reload`);
  } finally {
    await context.close();
  }
});

test('served isolated and opened once, the threaded game starts again with the network gone', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await open(context, 'isolated', '');
    await waitForLog(game, 'Cover loaded in');
    // The service worker has kept the threaded game's files.
    await game.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (;;) {
        const cache = await caches.open('dazzle-page');
        const keys = (await cache.keys()).map((r) => new URL(r.url).pathname);
        if (['/content.data', '/dazzle-mt.wasm', '/dazzle-mt.worker.js'].every((f) => keys.includes(f))) return;
        await new Promise((r) => setTimeout(r, 200));
      }
    });
    await context.setOffline(true);
    game.log.length = 0;
    await game.page.reload();
    await waitForLog(game, 'Cover loaded in');
    assert.equal(await game.page.evaluate(() => self.crossOriginIsolated), true, 'offline, the page lost its isolation');
    assert.match(workersLine(game) || '', THREADED);
    assert.deepEqual(game.outside, []);
  } finally {
    await context.close();
  }
});
