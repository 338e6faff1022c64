// The page's side of the game's platform layer, run before the game starts (emcc --pre-js).
//   data folder   /data is the browser's persistent storage (IndexedDB): read in before main, written
//                 back after every save
//   back          the browser's back gesture or button is the game's back key
//   video         SDL's one video driver in a page
// The shell page (index.html) sets Module.arguments: the screen shape, the safe area and the folders.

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
