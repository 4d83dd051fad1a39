// Starts the game on the page: checks that the browser can run it, shows the download's
// progress, and hands the canvas to the game. A test can set window.tamArguments (the command
// line, as an array) and window.tamFiles ({path: text}, written before the game starts)
// before this script runs.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');

  function problem(text) {
    loading.hidden = true;
    canvas.hidden = true;
    var p = document.getElementById('problem');
    p.textContent = text;
    p.hidden = false;
  }

  var gl = null;
  try {
    gl = document.createElement('canvas').getContext('webgl');
  } catch (e) {
    gl = null;
  }
  // Let go of the test's context now: one left to the garbage collector is reported lost on
  // the console, at some moment later.
  var release = gl && gl.getExtension('WEBGL_lose_context');
  if (release)
    release.loseContext();
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    problem('This browser cannot run the game: it has no WebAssembly. ' +
            'A current Firefox, Chrome, Edge or Safari can.');
    return;
  }
  if (!gl) {
    problem('This browser cannot run the game: WebGL is off or missing. ' +
            'Turn on hardware acceleration, or try another browser.');
    return;
  }

  // Called by the game when it quits.
  window.tamQuit = function () {
    window.location.replace('thanks.html');
  };
  // The node tree of the last frame, as the desktop's --dump writes it.
  window.tamDump = function () {
    return Module.ccall('tam_dump', 'string', [], []);
  };

  var files = window.tamFiles || {};
  window.Module = {
    canvas: canvas,
    arguments: window.tamArguments || [],
    preRun: [function () {
      Object.keys(files).forEach(function (path) {
        Module.FS.writeFile(path, files[path]);
      });
    }],
    // The packed assets report "Downloading data... (done/total)" while they come in.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m)
        fill.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
      else if (text)
        status.textContent = text.replace(/\.\.\.$/, '…');
    },
    onRuntimeInitialized: function () {
      loading.hidden = true;
    },
    onAbort: function (what) {
      problem('The game stopped: ' + what);
    }
  };
  // The canvas takes the keyboard as soon as the page opens, and its context menu stays shut.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.focus();

  var script = document.createElement('script');
  script.src = 'tam-adventure.js';
  script.onerror = function () { problem('The game could not be downloaded.'); };
  document.body.appendChild(script);
})();
