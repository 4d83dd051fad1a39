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

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    problem('This browser cannot run the game: it has no WebAssembly. ' +
            'A current Firefox, Chrome, Edge or Safari can.');
    return;
  }

  // --- tasks -----------------------------------------------------------------------------
  // The page's work comes in short tasks, so that the browser can paint and take input
  // between them: a long one holds the whole page up, on a slow phone for many times its
  // length here.
  function later(step) {
    setTimeout(step, 0);
  }
  // Once the page's first picture (the loading bar and its help) is on the screen. A hidden
  // tab paints nothing, so a timer stands in for the frame there.
  function afterFirstPaint(step) {
    var done = false;
    function once() {
      if (!done) {
        done = true;
        later(step);
      }
    }
    requestAnimationFrame(once);
    setTimeout(once, 100);
  }
  // Calls each(item) over the items, a few milliseconds of them a task; then resolves.
  function inSlices(items, each) {
    return new Promise(function (resolve) {
      var next = 0;
      (function slice() {
        var until = performance.now() + 4;
        while (next < items.length && performance.now() < until)
          each(items[next++]);
        if (next < items.length)
          later(slice);
        else
          resolve();
      })();
    });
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
  // An error whose message is the sentence for the player.
  function said(text) {
    var e = new Error(text);
    e.said = true;
    return e;
  }
  // The response's body, counted into the progress bar as it comes in; null where the
  // browser has no streams.
  function counted(name, response) {
    if (!response.body || typeof TransformStream !== 'function')
      return null;
    return response.body.pipeThrough(new TransformStream({
      transform: function (chunk, controller) {
        received[name] += chunk.byteLength;
        showProgress();
        controller.enqueue(chunk);
      }
    }));
  }
  // What use(response) makes of the file, given as it comes in, once it is all in and
  // checked against its size; rejects with the sentence for the player.
  function fetchChecked(name, use) {
    received[name] = 0;
    var want = SIZES[name];
    function arrivedWhole(got) {
      if (want !== undefined && got !== want)
        throw said('The game arrived incomplete (' + name + ': ' + got + ' of ' + want +
                   ' bytes).' + RELOAD);
    }
    return fetch(name).then(function (r) {
      if (!r.ok)
        throw said('The game could not be downloaded (' + name + ': ' + r.status + ').' +
                   RELOAD);
      var body = counted(name, r);
      if (!body)
        return r.arrayBuffer().then(function (bytes) {
          received[name] = bytes.byteLength;
          showProgress();
          arrivedWhole(bytes.byteLength);
          return use(new Response(bytes));
        });
      return use(new Response(body)).then(function (made) {
        arrivedWhole(received[name]);
        return made;
      }, function (e) {
        arrivedWhole(received[name]); // a file cut short says so first
        throw e;
      });
    }, function () {
      throw said('The game could not be downloaded (' + name + ').' + RELOAD);
    }).then(null, function (e) {
      throw e.said ? e : said('The download of the game stopped short (' + name + ').' + RELOAD);
    });
  }
  // The whole file as an ArrayBuffer.
  function download(name) {
    return fetchChecked(name, function (response) {
      return response.arrayBuffer();
    });
  }
  function fail(e) {
    problem(e.message || String(e));
  }

  // The game's WebGL context, made on its canvas once the page has painted, which the game
  // takes over when it starts (a canvas keeps the context it was first given): making it, and
  // turning its extensions on as the game's GL layer would, are then tasks of their own rather
  // than part of the game's launch. A 2-D picture needs no depth, stencil, alpha or
  // antialiasing.
  var context = new Promise(function (resolve, reject) {
    afterFirstPaint(function () {
      var gl = null;
      try {
        gl = canvas.getContext('webgl', {alpha: false, depth: false, stencil: false,
                                         antialias: false});
      } catch (e) {
        gl = null;
      }
      if (gl)
        resolve(gl);
      else
        reject(new Error('This browser cannot run the game: WebGL is off or missing. ' +
                         'Turn on hardware acceleration, or try another browser.'));
    });
  });
  var contextReady = context.then(function (gl) {
    // The same ones the GL layer turns on: all but losing the context and debugging.
    var names = (gl.getSupportedExtensions() || []).filter(function (name) {
      return name.indexOf('lose_context') < 0 && name.indexOf('debug') < 0;
    });
    return inSlices(names, function (name) {
      gl.getExtension(name);
    });
  });
  contextReady.catch(fail);

  // The WebAssembly compiles while it comes in (whatever type the host gives it), and the
  // browser keeps the compiled code with the service worker's copy for the next visit. It
  // starts after the first paint (its bytes would not get to the player sooner: the home
  // screen's package and the game's script fill the link until then), and counts in the
  // progress bar from the start.
  received['tam-adventure.wasm'] = 0;
  var wasmModule = context.then(function () {
    return fetchChecked('tam-adventure.wasm', function (response) {
      var cannot = said('This browser could not start the game\'s WebAssembly. Reload the ' +
                        'page, or try another browser.');
      if (!response.body || !WebAssembly.compileStreaming)
        return response.arrayBuffer().then(function (bytes) {
          return WebAssembly.compile(bytes);
        }).then(null, function () {
          throw cannot;
        });
      // One branch compiles; the other is read to its end, so that a file cut short says so
      // even when the compiler gave up on it first.
      var branches = response.body.tee();
      var compiled = WebAssembly.compileStreaming(new Response(branches[0], {
        headers: {'Content-Type': 'application/wasm'}
      })).then(null, function () {
        return null;
      });
      var rest = branches[1].getReader();
      function drain() {
        return rest.read().then(function (step) {
          return step.done || drain();
        });
      }
      return drain().then(function () {
        return compiled;
      }).then(function (module) {
        if (!module)
          throw cannot;
        return module;
      });
    });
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
    // The script's evaluation, the WebAssembly's instantiation and the game's launch are three
    // tasks.
    instantiateWasm: function (imports, done) {
      wasmModule.then(function (module) {
        return new Promise(later).then(function () {
          return WebAssembly.instantiate(module, imports);
        }).then(function (instance) {
          later(function () {
            done(instance, module);
          });
        }, function () {
          throw said('This browser could not start the game\'s WebAssembly. Reload the page, ' +
                     'or try another browser.');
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

  // A downloaded script runs from a blob, which the browser compiles away from the page's
  // thread (not so a script given as text) and runs in a task of its own, in the order given;
  // then(), once it has run.
  function run(source, then) {
    var script = document.createElement('script');
    script.async = false;
    script.src = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
    script.onload = function () {
      URL.revokeObjectURL(script.src);
      if (then)
        then();
    };
    document.body.appendChild(script);
  }
  // A package's loader runs once its data is in: it asks for it at once (and, once the game
  // runs, writes its files at once).
  function runLevels(got, then) {
    packages['levels.data'] = got[1];
    run(got[0], then);
  }
  // The game's script runs once the home screen's files are in and its context is ready. A
  // run with a command line has the levels before it starts; otherwise they start coming once
  // the game has launched and the home screen is up, so that they take no bandwidth from it.
  Promise.all([download('tam-adventure.js'), data, wasmModule,
               scripted ? downloadLevels() : null, contextReady])
      .then(function (got) {
        packages['tam-adventure.data'] = got[1];
        if (got[3]) {
          runLevels(got[3]);
          keepOffline();
        }
        run(got[0]);
      }).catch(fail);
  function levelsAfterLaunch() {
    downloadLevels().then(function (rest) {
      if (!failed)
        runLevels(rest, levelsIn);
    }).catch(fail);
  }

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
    if (levelsPending)
      levelsAfterLaunch();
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
