// Starts the game on the page: checks that the browser can run it, downloads the WebAssembly
// and the packed assets with a progress bar (and checks that they arrived whole), hands the
// canvas to the game and says in one sentence what went wrong when something does. Around the
// game: the sound button (its setting kept on this device), the fullscreen button, the message
// that asks for the phone upright, the screen kept awake while a level runs, and the service
// worker that lets the game start offline. A test can set window.tamArguments (the command
// line, as an array) and window.tamFiles ({path: text}, written before the game starts)
// before this script runs.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var soundButton = document.getElementById('sound');
  var fullscreenButton = document.getElementById('fullscreen');
  var upright = document.getElementById('upright');
  // Each file's size in bytes, written in by the build; the progress bar and the check that a
  // download arrived whole read it.
  var SIZES = {} /*@SIZES@*/;
  var RELOAD = ' Check the connection, then reload the page.';
  var failed = false;

  function problem(text) {
    if (failed)
      return;
    failed = true;
    loading.hidden = true;
    canvas.hidden = true;
    upright.hidden = true;
    document.getElementById('buttons').hidden = true;
    var p = document.getElementById('problem');
    p.textContent = text;
    p.hidden = false;
    playing(false);
  }
  window.tamProblem = problem;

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

  // --- downloads -------------------------------------------------------------------------
  var received = {};
  function showProgress() {
    var got = 0, total = 0;
    Object.keys(received).forEach(function (name) {
      got += received[name];
      total += SIZES[name] || received[name];
    });
    if (total)
      fill.style.width = Math.min(100, 100 * got / total) + '%';
  }
  // The whole file as an ArrayBuffer; rejects with the sentence for the player.
  function download(name) {
    return fetchChecked(name).then(function (got) {
      return got.bytes;
    });
  }
  // {bytes, made} once the whole file is in, counted and checked against its size; `made` is
  // what onResponse(response) made of the response as it began to come in.
  function fetchChecked(name, onResponse) {
    received[name] = 0;
    var failedToGet = 'The game could not be downloaded (' + name + ').' + RELOAD;
    var made = null;
    return fetch(name).then(function (r) {
      if (!r.ok)
        throw new Error('The game could not be downloaded (' + name + ': ' + r.status +
                        ').' + RELOAD);
      // A copy is read here; the original stays unread for whoever wants it as a stream.
      var copy = r.clone();
      made = onResponse ? onResponse(r) : null;
      if (!copy.body)
        return copy.arrayBuffer();
      var reader = copy.body.getReader();
      var parts = [];
      function more() {
        return reader.read().then(function (step) {
          if (step.done)
            return new Blob(parts).arrayBuffer();
          parts.push(step.value);
          received[name] += step.value.length;
          showProgress();
          return more();
        });
      }
      return more();
    }, function () {
      throw new Error(failedToGet);
    }).then(function (buffer) {
      var want = SIZES[name];
      if (want !== undefined && buffer.byteLength !== want)
        throw new Error('The game arrived incomplete (' + name + ': ' + buffer.byteLength +
                        ' of ' + want + ' bytes).' + RELOAD);
      return {bytes: buffer, made: made};
    }, function (e) {
      throw e.message && e.message.indexOf('The game') === 0 ? e :
          new Error('The download of the game stopped short (' + name + ').' + RELOAD);
    });
  }
  function fail(e) {
    problem(e.message || String(e));
  }

  // The WebAssembly compiles while it comes in, and the browser keeps the compiled code with
  // the service worker's copy for the next visit; a host that does not call it
  // application/wasm gets it compiled from the bytes.
  var wasmFile = fetchChecked('tam-adventure.wasm', function (response) {
    if (!WebAssembly.compileStreaming)
      return null;
    var compiling = WebAssembly.compileStreaming(response);
    compiling.catch(function () {}); // a wrong type: compiled from the bytes below
    return compiling;
  });
  var wasm = wasmFile.then(function (got) {
    return got.bytes;
  });
  var wasmModule = wasmFile.then(function (got) {
    var fromBytes = function () {
      return WebAssembly.compile(got.bytes);
    };
    return got.made ? got.made.catch(fromBytes) : fromBytes();
  }).then(null, function (e) {
    throw e.message && e.message.indexOf('The ') === 0 ? e :
        new Error('This browser could not start the game\'s WebAssembly. Reload the page, ' +
                  'or try another browser.');
  });
  wasmModule.catch(function () {}); // reported where it is used
  var data = download('tam-adventure.data');
  // The levels' package: after the home screen's files, while the home screen comes up. A run
  // with a command line (a test's script) has it before it starts, so its frames are the
  // desktop's.
  var scripted = (window.tamArguments || []).length > 0;
  var levels = null;
  function downloadLevels() {
    levels = levels || Promise.all([download('levels.js'), download('levels.data')]);
    return levels;
  }
  var packages = {};

  // --- the game --------------------------------------------------------------------------
  var started = false;
  var lastError = '';
  // Called by the game when it quits: the thanks page, unless it quit with an error.
  window.tamQuit = function (code) {
    playing(false);
    if (code)
      problem('The game stopped with an error' + (lastError ? ' (' + lastError + ')' : '') +
              '. Reload the page to play again.');
    else
      window.location.replace('thanks.html');
  };
  // The node tree of the last frame, as the desktop's --dump writes it; '' before the game runs.
  window.tamDump = function () {
    return Module.calledRun ? Module.ccall('tam_dump', 'string', [], []) : '';
  };

  var files = window.tamFiles || {};
  window.Module = {
    canvas: canvas,
    arguments: window.tamArguments || [],
    preRun: [function () {
      Object.keys(files).forEach(function (path) {
        var folder = path.replace(/\/[^\/]*$/, '');
        if (folder)
          Module.FS.mkdirTree(folder);
        Module.FS.writeFile(path, files[path]);
      });
    }],
    // The packed assets, fetched and checked above.
    getPreloadedPackage: function (name, size) {
      var buffer = packages[name.replace(/^.*\//, '')];
      if (!buffer || buffer.byteLength !== size) {
        problem('The game\'s data does not match the game (' + name + ': ' +
                (buffer ? buffer.byteLength : 0) + ' of ' + size + ' bytes). Reload the page.');
        throw new Error('the data does not match');
      }
      return buffer;
    },
    instantiateWasm: function (imports, done) {
      wasmModule.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          done(instance, module);
        }, function () {
          throw new Error('This browser could not start the game\'s WebAssembly. Reload the ' +
                          'page, or try another browser.');
        });
      }).catch(fail);
      return {};
    },
    printErr: function (text) {
      lastError = text.replace(/^tam-adventure: /, '');
      console.warn(text);
    },
    onRuntimeInitialized: function () {
      loading.hidden = true;
    },
    postRun: [function () {
      if (!started)
        problem('The game could not start' + (lastError ? ': ' + lastError : '') + '.' +
                ' Reload the page, or open it without anything after its address.');
    }],
    onAbort: function () {
      problem('The game stopped unexpectedly. Reload the page, or try another browser.');
    }
  };
  window.addEventListener('error', function (e) {
    if (!started)
      problem('The game could not start (' + e.message + '). Reload the page, or try another ' +
              'browser.');
  });

  // The canvas takes the keyboard as soon as the page opens, and its context menu stays shut.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.focus();

  function run(source) {
    var script = document.createElement('script');
    script.textContent = new TextDecoder().decode(source);
    document.body.appendChild(script);
  }
  // A package's loader runs once its data is in: it asks for it at once (and, once the game
  // runs, writes its files at once).
  function runLevels(got) {
    packages['levels.data'] = got[1];
    run(got[0]);
  }
  // The game's script runs once the data is in; the levels start coming once all the home
  // screen needs is in, so that they take no bandwidth from it.
  Promise.all([download('tam-adventure.js'), data, wasm, scripted ? downloadLevels() : null])
      .then(function (got) {
        packages['tam-adventure.data'] = got[1];
        if (got[3]) {
          runLevels(got[3]);
          keepOffline();
        }
        run(got[0]);
        if (!scripted)
          return downloadLevels().then(function (rest) {
            if (failed)
              return;
            runLevels(rest);
            levelsIn();
          });
      }).catch(fail);

  // Until the levels are in, the home screen shows but takes no touch or key.
  var wait = document.getElementById('wait');
  var levelsPending = !scripted;
  wait.hidden = !levelsPending;
  function levelsIn() {
    levelsPending = false;
    keepOffline();
    wait.hidden = true;
    if (started)
      Module.ccall('tam_levels_loaded', null, [], []);
  }
  window.tamLevelsPending = function () {
    return levelsPending ? 1 : 0;
  };
  window.addEventListener('keydown', function (e) {
    if (levelsPending)
      e.stopPropagation();
  }, true);

  // --- sound -----------------------------------------------------------------------------
  // The game's sound settings on this device: {muted, volume}.
  var KEY = 'tam-adventure.sound';
  function keptSound() {
    try {
      var kept = JSON.parse(localStorage.getItem(KEY));
      if (kept && typeof kept.volume === 'number')
        return kept;
    } catch (e) { /* none kept, or storage is off */ }
    return null;
  }
  function showSound(muted) {
    soundButton.setAttribute('aria-pressed', muted ? 'false' : 'true');
    soundButton.setAttribute('aria-label', muted ? 'Sound on' : 'Sound off');
  }
  window.tamKeptSound = function () {
    var kept = keptSound();
    return kept ? Math.max(0, Math.min(10, kept.volume | 0)) + (kept.muted ? 100 : 0) : -1;
  };
  window.tamSoundChanged = function (muted, volume) {
    showSound(muted);
    try {
      localStorage.setItem(KEY, JSON.stringify({muted: !!muted, volume: volume}));
    } catch (e) { /* storage is off: the setting lasts this visit */ }
  };
  // When the first frame was drawn (ms since the navigation), for measuring.
  window.tamDrawn = function () {
    window.tamFirstFrameAt = performance.now();
  };
  window.tamStarted = function (muted) {
    started = true;
    showSound(muted);
    soundButton.hidden = false;
    away(landscape());
  };
  soundButton.addEventListener('click', function () {
    Module.ccall('tam_set_muted', null, ['number'],
                 [soundButton.getAttribute('aria-pressed') === 'true' ? 1 : 0]);
    canvas.focus();
  });

  // --- the screen ------------------------------------------------------------------------
  // A phone held sideways shows a message, and the game waits as in the background.
  var sideways = window.matchMedia('(orientation: landscape) and (pointer: coarse)');
  function landscape() {
    return sideways.matches;
  }
  function away(on) {
    upright.hidden = !on;
    if (started)
      Module.ccall('tam_set_page_away', null, ['number'], [on ? 1 : 0]);
  }
  sideways.addEventListener('change', function () { away(landscape()); });

  var root = document.documentElement;
  if (document.fullscreenEnabled && root.requestFullscreen) {
    fullscreenButton.hidden = false;
    fullscreenButton.addEventListener('click', function () {
      if (document.fullscreenElement) {
        document.exitFullscreen();
        return;
      }
      root.requestFullscreen({navigationUI: 'hide'}).then(function () {
        // Browsers lock the orientation only in fullscreen, and some not at all.
        if (screen.orientation && screen.orientation.lock)
          return screen.orientation.lock('portrait');
      }).catch(function () {});
      canvas.focus();
    });
  }

  // The screen stays awake while a level runs; the game says when (tamPlaying).
  var wakeLock = null, wantAwake = false;
  function playing(on) {
    wantAwake = on;
    if (!navigator.wakeLock)
      return;
    if (on && !wakeLock && document.visibilityState === 'visible') {
      wakeLock = {pending: true};
      navigator.wakeLock.request('screen').then(function (lock) {
        wakeLock = lock;
        lock.addEventListener('release', function () { wakeLock = null; });
        if (!wantAwake)
          lock.release();
      }, function () { wakeLock = null; });
    } else if (!on && wakeLock && wakeLock.release) {
      wakeLock.release();
    }
  }
  window.tamPlaying = playing;
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible' && wantAwake)
      playing(true);
  });

  // --- offline ---------------------------------------------------------------------------
  // Once the whole game is in, so that filling its cache takes nothing from the first visit.
  function keepOffline() {
    if ('serviceWorker' in navigator && window.isSecureContext)
      navigator.serviceWorker.register('sw.js').catch(function () {});
  }
})();
