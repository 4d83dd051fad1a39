// The web host's part in the page's script, linked into the game's JavaScript.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas's backing store as its box times this ratio, and the game fits
  // itself to those pixels. The game draws a picture 960 high (its art is at that size), so
  // more pixels than that, as a phone's pixel ratio of 3 would give, only multiply what WebGL
  // fills and the compositor copies every frame; the browser scales the canvas up for free.
  // The picture fills the box's height, or its width on a frame narrower than 9:21. Of the
  // ratios that give it at least 960 pixels, the one whose whole pixels keep the box's aspect
  // best, so that the game fits itself as to the box (a 390 x 844 box: 457 x 989 pixels, and
  // a 443.6 x 960 game). Never more than the screen's own ratio.
  emscripten_get_device_pixel_ratio: function () {
    var screen = window.devicePixelRatio || 1;
    var box = Module['canvas'].getBoundingClientRect();
    var picture = Math.min(box.height, box.width * 21 / 9);
    if (!(picture > 0) || 960 / picture >= screen)
      return screen;
    var aspect = box.width / box.height;
    var lowest = Math.floor(box.height * 960 / picture);
    var best = screen, bestError = Infinity;
    for (var high = lowest; high <= lowest + 40; ++high) {
      var ratio = (high + 0.5) / box.height; // `high` whole pixels, with room for rounding
      var error = Math.abs(Math.floor(box.width * ratio) / high - aspect);
      if (ratio < screen && error < bestError) {
        best = ratio;
        bestError = error;
      }
    }
    return best;
  }
});
