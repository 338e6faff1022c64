// The page's content arrives in two parts: the start pack before the game starts, the rest while it
// runs. Played in Debian's Chromium, headless, through playwright-core, with the rest's answer held,
// let through or failed by the test (page.route). Run by `./dev test-web` (node --test).
//   DAZZLE_SITE      the page folder (default build-web/web/site)
//   DAZZLE_CHROMIUM  the browser (default: chromium on PATH)
// Figures (the start pack's size, time to the cover) go to build-web/test-web/content-figures.txt.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('./page.js');
const { SITE, OUT, PHONE, waitForLog, declineAge, tap } = web;

const REST = '**/content-rest.data';

let server, browser;
const figures = [];

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'content-rest.data')), `no rest pack in ${SITE}: run tools/web/build.sh`);
  server = await web.startServer();
  browser = await web.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
  if (figures.length) fs.writeFileSync(path.join(OUT, 'content-figures.txt'), figures.join('\n') + '\n');
});

// The rest pack's answer, held until the test lets it through or fails it.
async function holdRest(page) {
  let requested;
  const asked = new Promise((resolve) => { requested = resolve; });
  let route;
  await page.route(REST, (r) => { route = r; requested(); });
  return {
    asked,
    release: async () => { await asked; await route.continue(); },
    fail: async () => { await asked; await route.abort('internetdisconnected'); },
  };
}

// A phone page of the game with its log recorded; the rest pack held.
function open(context) {
  return web.open(context, server.origin, '?sw=off', async (game) => { game.rest = await holdRest(game.page); });
}

// The cover with the first start's age question declined, as a new player leaves it.
async function toCover(game) {
  await waitForLog(game, 'Cover loaded in');
  await declineAge(game);
}

const contentState = (page) => page.evaluate(() => Module.dazzleContent.state);
const statusText = (page) => page.evaluate(() => document.getElementById('status').textContent);

test('the start pack is a part of the content, and every file is in one pack or the other', () => {
  const start = fs.readFileSync(path.join(SITE, 'content.data'));
  const rest = fs.readFileSync(path.join(SITE, 'content-rest.data'));
  figures.push(`start pack: ${(start.length / 1048576).toFixed(1)} MiB (${(zlib.gzipSync(start).length / 1048576).toFixed(1)} gzip), ` +
    `rest: ${(rest.length / 1048576).toFixed(1)} MiB (${(zlib.gzipSync(rest).length / 1048576).toFixed(1)} gzip)`);
  const files = (loader) => {
    const text = fs.readFileSync(path.join(SITE, loader), 'utf8');
    return [...text.matchAll(/"filename": "([^"]+)"/g)].map((m) => m[1]);
  };
  const inStart = files('content.js'), inRest = files('content-rest.js');
  assert.ok(inStart.includes('/content/catalogue.xml'), 'the catalogue is read before the cover');
  assert.ok(inRest.length > 0 && start.length < rest.length, 'the start pack holds the bulk of the content');
  assert.deepEqual(inStart.filter((f) => inRest.includes(f)), [], 'files in both packs');
});

test('the cover is shown while the rest of the content is still on its way, and Start then reaches the mode select', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await open(context);
    await waitForLog(game, 'Cover loaded in');
    figures.push(`phone: cover loaded ${Date.now() - game.started} ms after the request, the rest of the content held`);
    await game.rest.asked;
    assert.equal(await contentState(game.page), 'arriving');
    assert.equal(await statusText(game.page), '', 'no loading status while nobody waits for the rest');
    await toCover(game);
    assert.deepEqual(game.log.filter((l) => /error/i.test(l)), [], 'the start pack lacked something');
    await game.rest.release();
    await game.page.waitForFunction(() => Module.dazzleContent.state === 'complete', null, { timeout: web.LOAD_TIMEOUT });
    // A file of the rest, there now.
    assert.ok(await game.page.evaluate(() => Module.FS.analyzePath('/content/levels/levels.xml').exists));
    await tap(game, 'Cover/Start');
    await waitForLog(game, 'Mode Select loaded in');
    assert.ok(!game.log.some((l) => l.includes('Waiting for the rest of the content')));
  } finally {
    await context.close();
  }
});

test('a tap on Start while the rest is held waits under the loading panel and reaches the mode select once it comes', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await open(context);
    await toCover(game);
    await tap(game, 'Cover/Start');
    await waitForLog(game, 'Waiting for the rest of the content', 15000);
    await game.page.waitForTimeout(2000);
    assert.ok(!game.log.some((l) => l.includes('Mode Select loaded in')), 'the mode select came without its files');
    assert.match(await statusText(game.page), /^Loading…/, 'the page says it is loading while the player waits');
    await game.rest.release();
    await waitForLog(game, 'Mode Select loaded in');
    assert.deepEqual(game.log.filter((l) => /error/i.test(l)), []);
    assert.equal(await statusText(game.page), '');
  } finally {
    await context.close();
  }
});

test('when the rest of the content fails to arrive, the change fails as the game reports it and the game plays on', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await open(context);
    await toCover(game);
    await tap(game, 'Cover/Start');
    await waitForLog(game, 'Waiting for the rest of the content', 15000);
    await game.rest.fail();
    await waitForLog(game, 'The rest of the content did not arrive', 15000);
    await waitForLog(game, 'The change to Mode Select failed', 15000);
    assert.equal(await contentState(game.page), 'failed');
    assert.match(await statusText(game.page), /could not be fetched/);
    assert.ok(!game.log.some((l) => l.includes('Mode Select loaded in')));
    // Not locked: the back key on the cover ends the game, as it does with every file there.
    await game.page.waitForTimeout(1000);
    await game.page.keyboard.press('Escape');
    await waitForLog(game, 'Dazzle Dress-Up stopped after', 15000);
    assert.ok(!game.log.some((l) => l.startsWith('page error')));
  } finally {
    await context.close();
  }
});

test('once opened, the game starts offline with both packs: the rest comes from the service worker\'s cache', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const game = await web.open(context, server.origin, '');
    const page = game.page;
    await waitForLog(game, 'Cover loaded in');
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (;;) {
        const keys = (await (await caches.open('dazzle-page')).keys()).map((r) => new URL(r.url).pathname);
        if (['/content.data', '/content-rest.data', '/content-rest.js'].every((f) => keys.includes(f))) return;
        await new Promise((r) => setTimeout(r, 200));
      }
    });
    await context.setOffline(true);
    game.log.length = 0;
    await page.reload();
    await waitForLog(game, 'Cover loaded in');
    await page.waitForFunction(() => Module.dazzleContent.state !== 'arriving', null, { timeout: web.LOAD_TIMEOUT });
    assert.equal(await contentState(page), 'complete');
  } finally {
    await context.close();
  }
});
