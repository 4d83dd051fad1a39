// The web host's part in the page's script, linked into the game's JavaScript.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas's backing store as its box times this ratio, and the game fits
  // itself to those pixels. The game draws a picture 960 high (its art is at that size), so
  // more pixels than that, as a phone's pixel ratio of 3 would give, only multiply what WebGL
  // fills and the compositor copies every frame; the browser scales the canvas up for free.
  // The picture fills the box's height, or its width on a frame narrower than 9:21. A little
  // over 960 so that rounding never leaves it at 959. Never more than the screen's own ratio.
  emscripten_get_device_pixel_ratio: function () {
    var screen = window.devicePixelRatio || 1;
    var box = Module['canvas'].getBoundingClientRect();
    var picture = Math.min(box.height, box.width * 21 / 9);
    return picture > 0 ? Math.min(screen, 960.25 / picture) : screen;
  }
});
