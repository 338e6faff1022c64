// JavaScript helpers of emscripten that SDL's audio calls by name from its inline JavaScript, which the
// linker cannot see: listing them as dependencies of a function the game links keeps them in.
mergeInto(LibraryManager.library, {
  dazzle_web_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  dazzle_web_keep_sdl_helpers: function() {},
});
