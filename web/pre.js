// The page's side of the game's platform layer, run before the game starts (emcc --pre-js).
//   data folder   /data is the browser's persistent storage (IndexedDB): read in before main, written
//                 back after every save
//   back          the browser's back gesture or button is the game's back key
//   video         SDL's one video driver in a page
//   content       /content holds the start pack (content.data, preloaded before main); the rest
//                 (content-rest.data) is fetched once the game runs, and the game's loads that miss a
//                 file wait for it (engine/platform/LateContent)
// The shell page (index.html) sets Module.arguments: the screen shape, the safe area and the folders.

// ---- the rest of the content ----
// Fetched here rather than by its loader's own request, which throws from its callback when the network
// fails and leaves the game waiting for ever: the loader (content-rest.js, from emscripten's file
// packager) is added to the page once the bytes are in, and takes them from getPreloadedPackage. As the
// game has started by then, it writes the files into /content at once.
// Module.dazzleContent is what the game asks: state 'arriving', 'complete' or 'failed' (with a reason).
// The page's status line shows how far the rest has come only once the game waits for it (wanted), and
// says when it did not come.
(function() {
  if (typeof document === 'undefined') return;  // a worker of a threaded page: the page itself fetches
  var REST = 'content-rest';
  var content = Module['dazzleContent'] = {state: 'arriving', reason: '', loaded: 0, total: 0, wanted: wanted};
  var isWanted = false, bytes = null;
  function tell() {
    if (Module['onLateContent']) Module['onLateContent'](content.state, isWanted, content.loaded, content.total);
  }
  function wanted() {
    if (isWanted) return;
    isWanted = true;
    tell();
  }
  function fail(why) {
    if (content.state !== 'arriving') return;
    content.state = 'failed';
    content.reason = String(why);
    bytes = null;
    console.error('dazzle: the rest of the content did not arrive: ' + content.reason);
    tell();
  }
  var preloaded = Module['getPreloadedPackage'];
  Module['getPreloadedPackage'] = function(name, size) {
    if (bytes && String(name).slice(-(REST.length + 5)) === REST + '.data') {
      var b = bytes;
      bytes = null;
      return b;
    }
    return preloaded ? preloaded(name, size) : null;
  };
  function unpack() {
    var script = document.createElement('script');
    script.src = REST + '.js';
    script.onload = function() {
      if (bytes) return fail('its loader did not take it');  // handed over in the script's own run
      content.state = 'complete';
      tell();
    };
    script.onerror = function() { fail(REST + '.js could not be fetched'); };
    document.body.appendChild(script);
  }
  function fetchRest() {
    fetch(REST + '.data').then(function(response) {
      if (!response.ok) throw new Error(REST + '.data: ' + response.status + ' ' + response.statusText);
      content.total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      // Read in pieces, so the status can say how far it is.
      var reader = response.body.getReader(), parts = [];
      function next() {
        return reader.read().then(function(piece) {
          if (piece.done) {
            var all = new Uint8Array(content.loaded), at = 0;
            parts.forEach(function(p) { all.set(p, at); at += p.length; });
            return all.buffer;
          }
          parts.push(piece.value);
          content.loaded += piece.value.length;
          if (isWanted) tell();
          return next();
        });
      }
      return next();
    }).then(function(buffer) {
      if (content.total && buffer.byteLength !== content.total)
        throw new Error(REST + '.data: ' + buffer.byteLength + ' of ' + content.total + ' bytes');
      content.loaded = content.total = buffer.byteLength;
      bytes = buffer;
      unpack();
    }).catch(fail);
  }
  // Once main has begun (its first frames are what the fetch must not hold up).
  var initialized = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function() {
    if (initialized) initialized.apply(this, arguments);
    setTimeout(fetchRest, 0);
  };
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function dazzlePrepare() {
  // The game asks for a display before it opens one; in a page the canvas is that display.
  ENV['SDL_VIDEODRIVER'] = 'emscripten';

  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('dazzle-data');
  FS.syncfs(true, function(err) {
    if (err) console.error('dazzle: cannot read the saved data: ' + err);
    removeRunDependency('dazzle-data');
  });

  // A save writes a temporary file and renames it over the old one (the same atomic rule as on a
  // device). Everything a frame changed under /data goes to storage in one IndexedDB transaction once
  // that frame is over, so a closed tab keeps either the old file or the new one, never half of one.
  var pending = false, running = false, again = false;
  function sync() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function(err) {
      running = false;
      if (err) console.error('dazzle: cannot store the data: ' + err);
      if (Module['onDataStored']) Module['onDataStored'](err);
      if (again) { again = false; sync(); }
    });
  }
  function changed(path) {
    if (typeof path !== 'string' || path.indexOf('/data/') !== 0 || pending) return;
    pending = true;
    setTimeout(function() { pending = false; sync(); }, 0);
  }
  var rename = FS.rename, unlink = FS.unlink, rmdir = FS.rmdir, close = FS.close;
  FS.rename = function(from, to) { var r = rename.apply(FS, arguments); changed(to); changed(from); return r; };
  FS.unlink = function(path) { var r = unlink.apply(FS, arguments); changed(path); return r; };
  FS.rmdir = function(path) { var r = rmdir.apply(FS, arguments); changed(path); return r; };
  FS.close = function(stream) {
    var written = stream && stream.path && (stream.flags & 3) !== 0 ? stream.path : null;
    var r = close.apply(FS, arguments);
    if (written) changed(written);
    return r;
  };
  Module['storeData'] = sync;
  window.addEventListener('pagehide', sync);
  document.addEventListener('visibilitychange', function() { if (document.visibilityState === 'hidden') sync(); });

  // The back gesture pops a history entry the page keeps pushed; each pop is one back key. The entry is
  // pushed at the player's first touch or key: browsers skip entries a page added on its own.
  if (window.history && history.pushState) {
    var pushed = false;
    var push = function() {
      if (pushed) return;
      pushed = true;
      history.pushState({dazzle: 1}, '');
    };
    window.addEventListener('pointerdown', push, true);
    window.addEventListener('keydown', push, true);
    window.addEventListener('popstate', function() {
      if (!pushed) return;
      if (Module['_dazzle_web_back']) Module['_dazzle_web_back']();
      history.pushState({dazzle: 1}, '');
    });
  }
});
