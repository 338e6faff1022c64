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
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = process.env.DAZZLE_SITE || path.join(ROOT, 'build-web', 'web', 'site');
const OUT = path.join(ROOT, 'build-web', 'test-web');
const LOAD_TIMEOUT = 90000;
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
// Where the controls are on that phone, as fractions of the viewport (the cover's play button, and the
// decline button of the age question a first start asks over the cover).
const START = [0.5, 0.78];
const AGE_CANCEL = [0.69, 0.70];

const THREADED = /^Workers: (\d+) threads?$/;
const BETWEEN_FRAMES = 'Workers: none (decoding between frames)';

let browser;
const servers = {};  // 'isolated' / 'plain' -> { process, origin }
const figures = [];

function findChromium() {
  if (process.env.DAZZLE_CHROMIUM) return process.env.DAZZLE_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// The page server (tools/web/serve.py) on a free port; resolves to its origin.
function serve(flags) {
  const child = spawn('python3', [path.join(ROOT, 'tools', 'web', 'serve.py'), SITE, '--port', '0', ...flags],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const origin = new Promise((resolve, reject) => {
    child.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(d));
      if (m) resolve(`http://127.0.0.1:${m[1]}`);
    });
    child.on('exit', () => reject(new Error('the page server stopped')));
  });
  return { child, origin };
}

before(async () => {
  for (const f of ['dazzle.wasm', 'dazzle-mt.js', 'dazzle-mt.wasm', 'dazzle-mt.worker.js'])
    assert.ok(fs.existsSync(path.join(SITE, f)), `no ${f} in ${SITE}: run tools/web/build.sh`);
  fs.mkdirSync(OUT, { recursive: true });
  for (const [name, flags] of [['isolated', ['--isolated']], ['plain', []]]) {
    const s = serve(flags);
    servers[name] = { process: s.child, origin: await s.origin };
  }
  browser = await chromium.launch({
    executablePath: findChromium(),
    // This machine's network is closed: Chromium's own background traffic would only fail.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic'],
  });
});

after(async () => {
  if (browser) await browser.close();
  for (const s of Object.values(servers)) s.process.kill();
  if (figures.length) fs.writeFileSync(path.join(OUT, 'figures-threads.txt'), figures.join('\n') + '\n');
});

// A page of the game from one of the servers, with its log and every request it makes recorded.
async function open(context, server, query = '?sw=off') {
  const { origin } = servers[server];
  const page = await context.newPage();
  const game = { page, origin, log: [], requests: [], outside: [] };
  page.on('console', (m) => game.log.push(m.text()));
  page.on('pageerror', (e) => game.log.push('page error: ' + e.message));
  // Workers' requests (the threaded game's worker script) are the page's too.
  context.on('request', (r) => {
    if (r.url().startsWith(origin + '/')) game.requests.push(new URL(r.url()).pathname);
    else if (!r.url().startsWith('blob:')) game.outside.push(r.url());
  });
  game.started = Date.now();
  await page.goto(`${origin}/index.html${query}`);
  return game;
}

// The game's log as one line each (the terminal colour tags the game writes are gone).
function plainLog(game) { return game.log.map((l) => l.replace(/<\/?color[^>]*>/g, '')); }

async function waitForLog(game, text, timeout = LOAD_TIMEOUT) {
  const until = Date.now() + timeout;
  for (;;) {
    if (plainLog(game).some((l) => (text instanceof RegExp ? text.test(l) : l.includes(text)))) return Date.now();
    const failed = game.log.find((l) => l.startsWith('page error'));
    if (failed) throw new Error(failed);
    if (Date.now() > until) throw new Error(`no "${text}" in the page's log:\n${game.log.join('\n')}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function tapAt(page, [fx, fy]) {
  const v = page.viewportSize();
  await page.touchscreen.tap(v.width * fx, v.height * fy);
}

// From the address to the cover, the first start's age question declined, then Start to the mode
// select. Returns the milliseconds from the request to the cover and to the mode select.
async function playToModeSelect(game) {
  const cover = await waitForLog(game, 'Cover loaded in');
  // The question fades in over the cover: tapped until the game says it was declined.
  for (let i = 0; ; ++i) {
    await game.page.waitForTimeout(700);
    await tapAt(game.page, AGE_CANCEL);
    try {
      await waitForLog(game, 'Age: not set', 1500);
      break;
    } catch (e) {
      if (i === 5) throw e;
    }
  }
  await game.page.waitForTimeout(500);  // the question fades out
  const tapped = Date.now();
  await tapAt(game.page, START);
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

// The data folder as the game sees it (path -> text), and what the browser's storage holds of it.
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

test('served isolated, what the threaded game saves reaches the browser storage and survives a reload', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await open(context, 'isolated');
    await playToModeSelect(game);
    const saved = await dataFolder(game.page);
    assert.ok(Object.keys(saved).length > 0, 'the game saved nothing');
    let stored = [];
    for (const until = Date.now() + 10000; Date.now() < until; await game.page.waitForTimeout(200)) {
      stored = await storedPaths(game.page);
      if (Object.keys(saved).every((p) => stored.includes(p))) break;
    }
    assert.deepEqual(Object.keys(saved).filter((p) => !stored.includes(p)), [], 'files not in the storage');
    game.log.length = 0;
    await game.page.reload();
    await waitForLog(game, 'Cover loaded in');
    assert.match(workersLine(game) || '', THREADED);
    const reloaded = await dataFolder(game.page);
    for (const [p, text] of Object.entries(saved)) assert.equal(reloaded[p], text, `${p} after the reload`);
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
