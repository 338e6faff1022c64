// JavaScript helpers of emscripten that SDL's audio calls by name from its inline JavaScript, which the
// linker cannot see: listing them as dependencies of a function the game links keeps them in.
mergeInto(LibraryManager.library, {
  dazzle_web_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  dazzle_web_keep_sdl_helpers: function() {},

  // Module.dazzleFind(path): where a control is on the canvas, for browser tests that tap it with the
  // browser's own touchscreen (engine/platform/web/ControlFinder.h says what the answer holds). Null
  // when no active object matches. Installed by the game's start-up, before main.
  dazzle_web_expose_find: function() {
    Module['dazzleFind'] = function(path) {
      var top = stackSave();
      try {
        return JSON.parse(UTF8ToString(Module['_dazzle_web_find'](allocateUTF8OnStack(String(path)))));
      } finally {
        stackRestore(top);
      }
    };
  },
});
