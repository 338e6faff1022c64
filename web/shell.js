// The shell page's start-up: the screen shape and safe area from the viewport, the game's arguments,
// the loading status, and the service worker that lets the game start offline.
(function() {
  'use strict';
  // The game's screen in device pixels, the shape of the viewport. Very large screens are scaled down
  // (the picture is then scaled up by the browser): the game's textures live in the phone's memory.
  var MAX_SIDE = 2560;
  var dpr = window.devicePixelRatio || 1;
  var cssW = window.innerWidth, cssH = window.innerHeight;
  var scale = Math.min(dpr, MAX_SIDE / Math.max(cssW, cssH));
  var w = Math.max(160, Math.round(cssW * scale)), h = Math.max(160, Math.round(cssH * scale));

  // The safe area: what the notch, the rounded corners and the home bar leave (CSS env() insets).
  var probe = getComputedStyle(document.getElementById('probe'));
  function inset(side) { return (parseFloat(probe['padding' + side]) || 0) * scale; }
  var top = Math.round(inset('Top')), right = Math.round(inset('Right'));
  var bottom = Math.round(inset('Bottom')), left = Math.round(inset('Left'));

  var args = ['--data-dir', '/data', '--content', '/content', '--screen', w + 'x' + h];
  if (top || right || bottom || left)
    args.push('--safe-area', [left, top, w - left - right, h - top - bottom].join(','));
  // No flag comes from the address: a link to the page cannot change what the game reads or runs.

  function plain(text) { return String(text).replace(/\x1b\[[0-9;]*m/g, ''); }
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  canvas.addEventListener('webglcontextlost', function(e) { e.preventDefault(); status.textContent = 'Reload the page to go on playing.'; });

  window.Module = {
    arguments: args,
    canvas: canvas,
    // The game's log colours its words for a terminal; the console shows them plain.
    print: function(text) { console.log(plain(text)); },
    printErr: function(text) { console.warn(plain(text)); },
    setStatus: function(text) {
      // "Downloading data... (12/40)" from the content loader; empty once running.
      var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      status.textContent = m ? 'Loading… ' + Math.round(100 * m[1] / m[3]) + '%' : (text ? 'Loading…' : '');
    },
    onRuntimeInitialized: function() { window.dazzleStarted = performance.now(); },
    onFirstFrame: function() { status.textContent = ''; window.dazzleFirstFrame = performance.now(); },
    // The rest of the content (web/pre.js): how far it is, shown only while the game waits for it.
    onLateContent: function(state, wanted, loaded, total) {
      if (state === 'failed')
        status.textContent = 'Part of the game could not be fetched. Check the connection, then reload the page.';
      else if (wanted)
        status.textContent = state === 'arriving' ? 'Loading… ' + (total ? Math.round(100 * loaded / total) + '%' : '') : '';
    },
    onAbort: function(what) { status.textContent = 'The game stopped: ' + what; },
    onExit: function() { status.textContent = 'Goodbye!'; }
  };

  // The game: the threaded build where the page is cross-origin isolated (its decoding threads share
  // the game's memory, which a browser allows only then), else the one that decodes between frames. It
  // goes in once the page's other scripts have run: the content loader (content.js) comes first.
  var game = document.createElement('script');
  game.src = self.crossOriginIsolated ? 'dazzle-mt.js' : 'dazzle.js';
  function startGame() { document.body.appendChild(game); }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', startGame);
  else startGame();

  // Portrait where the browser lets a page choose (an installed app, or fullscreen).
  if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function() {});

  // Offline start: the service worker keeps the page's files (sw.js). Not on plain http other than
  // localhost, where browsers refuse it anyway.
  if ('serviceWorker' in navigator && new URLSearchParams(location.search).get('sw') !== 'off')
    navigator.serviceWorker.register('sw.js').catch(function(e) { console.warn('no offline start: ' + e); });
})();
