// What the browser tests share: the page's server, the browser, a page of the game with its log and
// requests recorded, and a player's hands: until/untilGone/tap/drag name controls by the script
// runner's paths ("Cover/Start") and touch them through the browser's own touchscreen, at the place the
// game says the control is (Module.dazzleFind). The tests never press a button by calling the game.
//   DAZZLE_SITE      the page folder (default build-web/web/site)
//   DAZZLE_CHROMIUM  the browser (default: chromium on PATH)
'use strict';
const assert = require('node:assert/strict');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = process.env.DAZZLE_SITE || path.join(ROOT, 'build-web', 'web', 'site');
const OUT = path.join(ROOT, 'build-web', 'test-web');
const LOAD_TIMEOUT = 90000;
// As long as the script runner waits (10 s of game time), with room for a slow software-drawn browser.
const UNTIL_TIMEOUT = 20000;
const DESIGN_HEIGHT = 1920;  // the canvas is this many design units high
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const TABLET = { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.DAZZLE_CHROMIUM) return process.env.DAZZLE_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// The page's server on a free port: { origin, stop() }. _flags go to tools/web/serve.py (--isolated).
async function startServer(_flags = []) {
  assert.ok(fs.existsSync(path.join(SITE, 'dazzle.wasm')), `no page in ${SITE}: run tools/web/build.sh`);
  fs.mkdirSync(OUT, { recursive: true });
  const server = spawn('python3', [path.join(ROOT, 'tools', 'web', 'serve.py'), SITE, '--port', '0', ..._flags],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const origin = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(d));
      if (m) resolve(`http://127.0.0.1:${m[1]}`);
    });
    server.on('exit', () => reject(new Error('the page server stopped')));
  });
  return { origin, stop: () => server.kill() };
}

function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    // This machine's network is closed: Chromium's own background traffic would only fail.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic'],
  });
}

// A page of the game: { page, origin, log, requests, outside, started }; _prepare(game), if given, runs
// before the page is asked for. Every animation-frame callback is timed
// into window.dazzleCallbacks ([start, duration] in ms), the game's frames among them.
async function open(context, origin, query = '?sw=off', _prepare = null) {
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.dazzleCallbacks = [];
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => raf((t) => {
      const from = performance.now();
      f(t);
      window.dazzleCallbacks.push([from, performance.now() - from]);
    });
  });
  const game = { page, origin, log: [], requests: [], outside: [], started: Date.now() };
  page.on('console', (m) => game.log.push(m.text()));
  page.on('pageerror', (e) => game.log.push('page error: ' + e.message + (e.stack ? '\n' + e.stack : '')));
  page.on('crash', () => game.log.push('page error: the page crashed'));
  // The context's requests: a worker's (the threaded game's worker script) are the page's too.
  context.on('request', (r) => {
    if (r.url().startsWith(origin + '/')) game.requests.push(new URL(r.url()).pathname);
    else if (!r.url().startsWith('blob:')) game.outside.push(r.url());
  });
  // What must be in place before the page asks for anything (routes that hold an answer back).
  if (_prepare) await _prepare(game);
  game.started = Date.now();
  await page.goto(`${origin}/index.html${query}`);
  return game;
}

function pageError(game) {
  return game.log.find((l) => l.startsWith('page error') || l.includes('Aborted('));
}

// The game's log lines without the colour tags it writes for a terminal.
function plainLog(game) { return game.log.map((l) => l.replace(/<\/?color[^>]*>/g, '')); }

// Waits for a line holding _text (a string, or a RegExp a line must match); resolves to the time it
// was seen (Date.now()).
async function waitForLog(game, text, timeout = LOAD_TIMEOUT) {
  const until = Date.now() + timeout;
  for (;;) {
    if (plainLog(game).some((l) => (text instanceof RegExp ? text.test(l) : l.includes(text)))) return Date.now();
    const failed = pageError(game);
    if (failed) throw new Error(failed);
    if (Date.now() > until) throw new Error(`no "${text}" in the page's log:\n${game.log.join('\n')}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// What the game says of the control at _path (see engine/platform/web/ControlFinder.h), with its box
// and centre also in CSS pixels of the page; null when no active object matches.
async function find(game, _path) {
  return game.page.evaluate((p) => {
    if (!window.Module || !Module.dazzleFind) return null;
    const found = Module.dazzleFind(p);
    if (!found) return null;
    // The canvas's drawing buffer may be shown scaled: canvas pixels to CSS pixels.
    const canvas = Module.canvas, box = canvas.getBoundingClientRect();
    const sx = box.width / canvas.width, sy = box.height / canvas.height;
    found.css = {
      x: box.left + found.x * sx, y: box.top + found.y * sy, width: found.width * sx, height: found.height * sy,
      centreX: box.left + found.centreX * sx, centreY: box.top + found.centreY * sy,
      pixelsPerUnit: box.height / 1920,  // CSS pixels a design unit
    };
    return found;
  }, _path);
}

async function poll(game, what, test, timeout) {
  const until = Date.now() + timeout;
  let last;
  for (;;) {
    last = await test();
    if (last.done) return last.value;
    const failed = pageError(game);
    if (failed) throw new Error(failed);
    if (Date.now() > until) throw new Error(`after ${timeout / 1000} s ${what}: ${last.why}`);
    await game.page.waitForTimeout(50);
  }
}

// Waits until an active object matches, as the script runner's `until`.
function until(game, _path, timeout = UNTIL_TIMEOUT) {
  return poll(game, `until ${_path}`, async () => {
    const f = await find(game, _path);
    return { done: !!f, value: f, why: `no active object matches "${_path}"` };
  }, timeout);
}

function untilGone(game, _path, timeout = UNTIL_TIMEOUT) {
  return poll(game, `until-gone ${_path}`, async () => {
    const f = await find(game, _path);
    return { done: !f, why: f ? `still there: ${f.path}` : '' };
  }, timeout);
}

// Waits until a finger at the control's centre reaches it and it has stopped moving (two looks a frame
// or more apart agree: a picker sliding in, a panel growing), then taps it with the touchscreen.
async function reachable(game, _path, timeout) {
  let before = null;
  return poll(game, `tap ${_path}`, async () => {
    const f = await find(game, _path);
    if (!f) { before = null; return { why: `no active object matches "${_path}"` }; }
    if (!f.reachable) {
      before = null;
      return { why: f.coveredBy ? `${f.path} is still covered by ${f.coveredBy}` : `nothing at the centre of ${f.path} takes touches` };
    }
    const still = before && Math.abs(before.x - f.x) < 0.5 && Math.abs(before.y - f.y) < 0.5 &&
      Math.abs(before.width - f.width) < 0.5 && Math.abs(before.height - f.height) < 0.5;
    before = f;
    return { done: still, value: f, why: `${f.path} is still moving` };
  }, timeout);
}

async function tap(game, _path, timeout = UNTIL_TIMEOUT) {
  const f = await reachable(game, _path, timeout);
  await game.page.touchscreen.tap(f.css.centreX, f.css.centreY);
  return f;
}

// Presses at the control's centre, moves by (dx, dy) design units (y up, as the scripts say) over
// _seconds, one move an animation frame, and lifts: the browser's own touch events, through DevTools'
// input channel (playwright's touchscreen only taps).
async function drag(game, _path, dx, dy, _seconds, timeout = UNTIL_TIMEOUT) {
  const f = await reachable(game, _path, timeout);
  const from = { x: f.css.centreX, y: f.css.centreY };
  const by = { x: dx * f.css.pixelsPerUnit, y: -dy * f.css.pixelsPerUnit };
  const cdp = await game.page.context().newCDPSession(game.page);
  try {
    const point = (t) => [{ x: from.x + by.x * t, y: from.y + by.y * t }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
    const steps = Math.max(1, Math.round(_seconds * 60));
    for (let i = 1; i <= steps; ++i) {
      await game.page.waitForTimeout(1000 / 60);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i / steps) });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } finally {
    await cdp.detach();
  }
}

// The first start asks for the birthday over the cover: this player declines, as the scripts do.
async function declineAge(game) {
  await until(game, 'Cover/Start', LOAD_TIMEOUT);
  await tap(game, 'Age/Card/Cancel');
  await untilGone(game, 'Age');
}

// The data folder as the game sees it: path -> bytes (a Buffer).
async function dataFolder(page) {
  const files = await page.evaluate(() => {
    const out = {};
    const walk = (dir) => {
      for (const name of Module.FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const p = dir + '/' + name;
        if (Module.FS.isDir(Module.FS.stat(p).mode)) walk(p);
        else out[p] = Array.from(Module.FS.readFile(p));
      }
    };
    walk('/data');
    return out;
  });
  return Object.fromEntries(Object.entries(files).map(([p, bytes]) => [p, Buffer.from(bytes)]));
}

// What the browser's storage holds for the data folder (IDBFS keeps one IndexedDB database per mount):
// path -> bytes, files only.
async function storedFiles(page) {
  const files = await page.evaluate(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('/data');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result;
      const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      const out = {};
      const cursor = store.openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { resolve(out); db.close(); return; }
        if (c.value && c.value.contents) out[String(c.key)] = Array.from(c.value.contents);
        c.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    };
  }));
  return Object.fromEntries(Object.entries(files).map(([p, bytes]) => [p, Buffer.from(bytes)]));
}

// The animation-frame callbacks between two moments of the page's clock (performance.now(), ms): how
// many, and how long one took (mean, median, 90th percentile), in ms.
async function frameTimes(page, fromMs, toMs) {
  return page.evaluate(([from, to]) => {
    const d = window.dazzleCallbacks.filter((c) => c[0] >= from && c[0] <= to).map((c) => c[1]).sort((a, b) => a - b);
    if (!d.length) return { count: 0 };
    const mean = d.reduce((a, b) => a + b, 0) / d.length;
    return { count: d.length, mean, median: d[d.length >> 1], p90: d[Math.floor(d.length * 0.9)] };
  }, [fromMs, toMs]);
}

module.exports = {
  ROOT, SITE, OUT, LOAD_TIMEOUT, DESIGN_HEIGHT, PHONE, TABLET,
  startServer, launchBrowser, open, plainLog, waitForLog, find, until, untilGone, tap, drag, declineAge,
  dataFolder, storedFiles, frameTimes,
};
