// A whole Looks level played in the browser with the touchscreen, as a child would: the cover, the mode
// select, the first level's makeup and dress-up, the end screen, a photo kept in the album; then the
// page is reloaded and the photo and the unlocked level are still there, in the game and in the
// browser's storage, and the album's export hands the browser a PNG download.
// Screenshots of every step go to build-web/test-web/level-*.png; the dress-up's frame times to
// figures-level.txt there.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {
  OUT, PHONE, TABLET, startServer, launchBrowser, open, waitForLog, find, until, untilGone, tap, drag,
  declineAge, dataFolder, storedFiles, frameTimes,
} = require('./page.js');

let server, browser;
const figures = [];

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
  if (figures.length) fs.writeFileSync(path.join(OUT, 'figures-level.txt'), figures.join('\n') + '\n');
});

const pause = (game, ms) => game.page.waitForTimeout(ms);

function shooter(game, prefix) {
  let n = 0;
  return async (name) => {
    await game.page.screenshot({ path: path.join(OUT, `level-${prefix}-${String(++n).padStart(2, '0')}-${name}.png`) });
  };
}

// A category of a picker, then its item: the items slide in after the category is chosen (the scripts
// wait a second, so do we), and the tap waits until the item stands still.
async function choose(game, category, item = 'Item 1') {
  await tap(game, category);
  await pause(game, 1000);
  await tap(game, `Item Builder/Scroller/Content/Page 1/${item}`);
}

function photoNames(albumFile) {
  return [...String(albumFile).matchAll(/<Photo Name="([^"]*)" Type="Looks"/g)].map((m) => m[1]);
}

// Polls the data folder until _ready says it holds what it should (a save lands within a frame or two).
async function dataFolderWhen(game, ready, what) {
  const deadline = Date.now() + 20000;
  for (;;) {
    const files = await dataFolder(game.page);
    if (ready(files)) return files;
    if (Date.now() > deadline) throw new Error(`the data folder never held ${what}: ${Object.keys(files).join(', ')}`);
    await pause(game, 200);
  }
}

// The cover to the Looks level select of a new player: the age question declined, the tutorial card
// read. The next level is still locked.
async function toLevelSelect(game, shot) {
  await declineAge(game);
  await pause(game, 1000);  // the cover fades in
  await shot('cover');
  await tap(game, 'Start');
  await until(game, 'Mode Select/Looks');
  await untilGone(game, 'Loading');
  await pause(game, 500);
  await shot('mode-select');
  await tap(game, 'Looks');
  await until(game, 'Looks Tutorial/Card/Ok');
  await pause(game, 500);
  await shot('tutorial');
  await tap(game, 'Looks Tutorial/Card/Ok');
  await untilGone(game, 'Looks Tutorial');
  await until(game, 'LS Looks/Playfield/Scroll');
  assert.equal(await find(game, 'Level 2/Play'), null, 'level 2 is open before level 1 was played');
  await shot('level-select');
}

// Level 1 from its level select to the end screen, dressed in full (four makeup and six dress-up
// categories: the look earns the reward that opens level 2). The frame times at the dress-up go to the
// figures, named by _screen.
async function playLevelOne(game, shot, _screen) {
  await tap(game, 'Level 1');
  await until(game, 'Makeup');
  await untilGone(game, 'Loading');
  await choose(game, 'Category Builder/Scroller/Content/Page 1/Fard', 'Item 2');
  await choose(game, 'Category Builder/Scroller/Content/Page 1/Gene');
  // the lips and the cheeks are on the picker's second page: a long drag turns it
  await drag(game, 'Category Builder/Scroller/Content/Page 1/Gene', -400, 0, 0.3);
  await pause(game, 1000);
  await choose(game, 'Category Builder/Scroller/Content/Page 2/Ruj');
  await choose(game, 'Category Builder/Scroller/Content/Page 2/Obraji');
  await pause(game, 500);
  await shot('makeup');
  await tap(game, 'Makeup/Next');

  await until(game, 'Dressup');
  await untilGone(game, 'Loading');
  // The frames while the dress is chosen: the item picker slides in, the dress goes on with sparkles.
  const from = await game.page.evaluate(() => performance.now());
  await choose(game, 'Category Builder Looks/Scroller/Content/Page 1/Rochie');
  await pause(game, 1000);
  const to = await game.page.evaluate(() => performance.now());
  const frames = await frameTimes(game.page, from, to);
  if (frames.count) {
    figures.push(`browser, ${_screen}, dress-up while the dress is chosen (picker sliding, dress on, sparkles): ` +
      `${frames.count} animation frames in ${((to - from) / 1000).toFixed(1)} s, a frame ${frames.median.toFixed(1)} ms ` +
      `median, ${frames.mean.toFixed(1)} ms mean, 90% within ${frames.p90.toFixed(1)} ms`);
  }
  await drag(game, 'Category Builder Looks/Scroller/Content/Page 1/Pantaloni', -400, 0, 0.3);
  await pause(game, 1000);
  for (const category of ['Pantofi', 'Coafura', 'Colier', 'Poseta', 'Accesoriu'])
    await choose(game, `Category Builder Looks/Scroller/Content/Page 2/${category}`);
  await pause(game, 500);
  await shot('dressup');
  await tap(game, 'Dressup/Next');

  await until(game, 'End Screen/Playfield/Result');
  await untilGone(game, 'Loading');
  await until(game, 'Message Parent/Message Bubble');
  await pause(game, 500);
  await shot('end-screen');
}

// The end screen's camera, the photo kept in the album, the panel closed. Returns the photo's name.
async function keepPhoto(game, shot) {
  await tap(game, 'End Screen/Playfield/Photo');
  await until(game, 'Photo/Photo Panel/Save To Album');
  await pause(game, 1000);
  await shot('photo-panel');
  await tap(game, 'Photo/Photo Panel/Save To Album');
  const files = await dataFolderWhen(game, (f) => f['/data/album'] && photoNames(f['/data/album']).length === 1,
    'the album file with one photo');
  const [name] = photoNames(files['/data/album']);
  await pause(game, 1000);
  await shot('photo-kept');
  await tap(game, 'Photo/Photo Panel/Close');
  await untilGone(game, 'Photo/Photo Panel');
  return name;
}

// The end screen's next: the coin award counts the reward, the level select comes back.
async function backToLevelSelect(game) {
  await tap(game, 'End Screen/Playfield/Next');
  await until(game, 'Coin Award');
  await untilGone(game, 'Coin Award');
  await until(game, 'LS Looks/Playfield/Scroll');
  await untilGone(game, 'Loading');
}

async function openAlbum(game, name) {
  await tap(game, 'LS Looks/Playfield/Album');
  await until(game, 'Album/Playfield/Back');
  await untilGone(game, 'Loading');
  await until(game, `Album/Playfield/Pager Area/Scroller/Content/${name}`);
  await pause(game, 500);
}

const JPEG = Buffer.from([0xff, 0xd8, 0xff]);
const PNG = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

test('on a phone a Looks level is played to the end, its photo kept, and both survive a reload', async () => {
  const context = await browser.newContext(PHONE);
  let game;
  try {
    game = await open(context, server.origin);
    const shot = shooter(game, 'phone');
    await toLevelSelect(game, shot);
    await playLevelOne(game, shot, 'phone 1082x2402');
    const name = await keepPhoto(game, shot);
    await backToLevelSelect(game);
    await until(game, 'Level 2/Play');
    await pause(game, 500);
    await shot('level-2-unlocked');
    // Everything the run saved reaches the browser's storage: the progress, the album file, the photo
    // and its edited copy.
    const saved = await dataFolderWhen(game, (f) => /LastLooksUnlocked="2"/.test(String(f['/data/data'] || '')),
      'the save file with level 2 unlocked');
    for (const f of [name, `${name}_edit`])
      assert.deepEqual(saved[`/data/Photos/${f}`].subarray(0, 3), JPEG, `${f} is not a JPEG`);
    const wanted = ['/data/data', '/data/album', `/data/Photos/${name}`, `/data/Photos/${name}_edit`];
    const deadline = Date.now() + 10000;
    let stored = {};
    while (Date.now() < deadline) {
      stored = await storedFiles(game.page);
      if (wanted.every((p) => stored[p] && stored[p].equals(saved[p]))) break;
      await pause(game, 200);
    }
    for (const p of wanted) assert.ok(stored[p] && stored[p].equals(saved[p]), `${p} is not in the browser's storage as saved`);

    // A new page of the same game: the level select opens level 2 and the album shows the photo.
    game.log.length = 0;
    await game.page.reload();
    await declineAge(game);
    await tap(game, 'Start');
    await until(game, 'Mode Select/Looks');
    await untilGone(game, 'Loading');
    await tap(game, 'Looks');
    await until(game, 'LS Looks/Playfield/Scroll');
    await untilGone(game, 'Loading');
    assert.equal(await find(game, 'Looks Tutorial'), null, 'the tutorial card is shown again after the reload');
    assert.ok(await until(game, 'Level 2/Play'), 'level 2 is locked again after the reload');
    await pause(game, 500);
    await shot('reloaded-level-select');
    await openAlbum(game, name);
    await shot('reloaded-album');

    // The album's gallery button: the browser is handed the photo as a PNG download.
    const downloaded = game.page.waitForEvent('download', { timeout: 20000 });
    await tap(game, `${name}/Photo/Buttons/Gallery`);
    const download = await downloaded;
    assert.match(download.suggestedFilename(), /\.png$/);
    const chunks = [];
    for await (const c of await download.createReadStream()) chunks.push(c);
    const png = Buffer.concat(chunks);
    assert.deepEqual(png.subarray(0, 8), PNG, 'the download is not a PNG');
    assert.equal(png.subarray(12, 16).toString('latin1'), 'IHDR');
    assert.ok(png.readUInt32BE(16) > 0 && png.readUInt32BE(20) > 0, 'the PNG has no picture');
    assert.equal(png.subarray(png.length - 8, png.length - 4).toString('latin1'), 'IEND', 'the PNG is cut short');
    await waitForLog(game, 'Offered as a download', 5000);

    assert.deepEqual(game.outside, [], 'requests outside the page');
  } finally {
    if (game) fs.writeFileSync(path.join(OUT, 'level-phone-log.txt'), game.log.join('\n') + '\n');
    await context.close();
  }
});

test('on a tablet the end screen and the album show the finished look', async () => {
  const context = await browser.newContext(TABLET);
  let game;
  try {
    game = await open(context, server.origin);
    const shot = shooter(game, 'tablet');
    const none = async () => {};
    await toLevelSelect(game, none);
    await playLevelOne(game, shot, 'tablet 1640x2360');
    const name = await keepPhoto(game, none);
    await backToLevelSelect(game);
    await openAlbum(game, name);
    await shot('album');
    assert.deepEqual(game.outside, [], 'requests outside the page');
  } finally {
    if (game) fs.writeFileSync(path.join(OUT, 'level-tablet-log.txt'), game.log.join('\n') + '\n');
    await context.close();
  }
});

test('the game reads the browser\'s connection as the device\'s: online is reachable, offline is not', async () => {
  for (const [offline, answer] of [[false, 'True'], [true, 'False']]) {
    const context = await browser.newContext(PHONE);
    try {
      const game = await open(context, server.origin);
      await until(game, 'Age/Card/Cancel', 90000);
      // The answer is read when the age question is answered.
      await context.setOffline(offline);
      await tap(game, 'Age/Card/Cancel');
      await waitForLog(game, 'Internet Reachability: ', 20000);
      const line = game.log.find((l) => l.includes('Internet Reachability: '));
      assert.match(line, new RegExp(`Internet Reachability: ${answer}$`), offline ? 'offline' : 'online');
    } finally {
      await context.close();
    }
  }
});
