// Corrections to the browser's SDL, linked in place of its own functions.
mergeInto(LibraryManager.library, {
  // A file handle is its index in SDL.rwops, whose first entry is a
  // placeholder so that no handle is 0, which C reads as no handle. The
  // browser's own SDL_FreeRW trims freed entries off the end, the placeholder
  // with them once every handle is freed: the next file opened (the bell,
  // right after the title music was loaded) then came back as 0. The
  // placeholder stays here.
  SDL_FreeRW__deps: ['$SDL'],
  SDL_FreeRW: function(rwopsID) {
    SDL.rwops[rwopsID] = null;
    while (SDL.rwops.length > 1 && SDL.rwops[SDL.rwops.length - 1] === null)
      SDL.rwops.pop();
  },
});
