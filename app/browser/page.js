// The page's side of the game, run before the game's own code: the address's parameters become
// the game's command line, the scenario and build settings it names are fetched into files, the
// data folder lives in the browser's persistent storage (IndexedDB), and the first tap starts
// what browsers only allow after one (sound, full screen, and the motion sensor).
//
//   index.html?scenario=URL&seed=N&config=URL&device=KEY=VALUE;KEY=VALUE&fresh=1
//   index.html?prefs=1 lists what the storage holds in the console, as `frente prefs` does
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var listing = params.get('prefs') === '1';
  var scenario = listing ? null : params.get('scenario');
  var spanish = /^es\b/i.test(navigator.language || '');
  var dataDir = '/data';
  var launchDir = '/launch';
  var args = ['--data', dataDir];
  var fetches = [];

  if (scenario !== null) {
    args.push('--scenario', launchDir + '/scenario.txt');
    fetches.push({what: 'scenario', url: scenario, file: launchDir + '/scenario.txt'});
  }
  // Served over http(s), the page's servers are by default the ones it came from (the stand-in
  // answers the game's requests beside the page); a config= given after this can name others.
  var written = [];
  if (/^https?:$/.test(location.protocol)) {
    var origin = location.origin;
    args.push('--config', launchDir + '/origin.json');
    written.push({file: launchDir + '/origin.json', text: JSON.stringify(
        {servers: {adServer: origin, analyticsServer: origin, webServer: origin}})});
  }
  params.getAll('config').forEach(function (url, i) {
    var file = launchDir + '/config' + i + '.json';
    args.push('--config', file);
    fetches.push({what: 'build settings', url: url, file: file});
  });
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  // A player's device speaks the browser's language; a scenario's only what it is told, so its
  // runs are the same in every browser.
  var locale = (navigator.language || '').replace('-', '_');
  if (scenario === null && /^[a-z]{2,3}_[A-Z]{2}$/.test(locale)) args.push('--device', 'locale=' + locale);
  params.getAll('device').forEach(function (list) {
    list.split(';').forEach(function (pair) { if (pair) args.push('--device', pair); });
  });

  var noticeTimer = 0;
  // A short message over the game for the player.
  function notice(text) {
    var el = document.getElementById('notice');
    if (!el) return;
    el.textContent = text;
    el.classList.add('shown');
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { el.classList.remove('shown'); }, 6000);
  }

  // ---- Stored data: the data folder is IndexedDB's, copied in before the game starts and
  // written back after every frame that changed it, so a closed tab loses nothing. When the
  // browser refuses to read it, nothing is ever written back over what it holds.
  var storage = {usable: true, saving: false, again: false, seen: '', waiting: []};

  function folderState(dir) {
    var out = '';
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var st = FS.stat(path);
      out += FS.isDir(st.mode) ? folderState(path) : path + ':' + st.size + ':' + st.mtime.getTime() + ';';
    });
    return out;
  }

  function save() {
    if (!storage.usable) return;
    if (storage.saving) { storage.again = true; return; }
    storage.saving = true;
    FS.syncfs(false, function (error) {
      storage.saving = false;
      if (error) {
        console.error('frente: the stored settings could not be saved in the browser: ' + describe(error));
        notice(spanish ? 'El navegador no deja guardar los ajustes' : 'The browser would not store your settings');
        // Tried again with the next change, not at every frame while the browser refuses.
      }
      if (storage.again) { storage.again = false; save(); return; }
      storage.waiting.splice(0).forEach(function (f) { f(); });
    });
  }

  // Runs `then` once what the data folder holds now is in the browser's storage.
  function whenSaved(then) {
    saveWhenChanged();
    if (storage.saving) storage.waiting.push(then); else then();
  }

  function saveWhenChanged() {
    if (!storage.usable) return;
    var now = folderState(dataDir);
    if (now === storage.seen) return;
    storage.seen = now;
    save();
  }

  // Films stay in the page's memory, out of the browser's storage: the next launch deletes a film
  // still marked anyway, and a film larger than the browser grants must not keep the settings
  // from being stored.
  function keepFilmsOut() {
    var localSet = IDBFS.getLocalSet;
    IDBFS.getLocalSet = function (mount, callback) {
      localSet(mount, function (error, set) {
        if (!error) {
          Object.keys(set.entries).forEach(function (path) {
            if (/\/recording_[^/]*\.(mp4|webm)$/.test(path)) delete set.entries[path];
          });
        }
        callback(error, set);
      });
    };
  }

  function describe(error) {
    return (error && (error.message || error.name || (error.errno !== undefined && 'error ' + error.errno))) || String(error);
  }

  function clearFolder(dir) {
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) { clearFolder(path); FS.rmdir(path); } else FS.unlink(path);
    });
  }

  // ---- The first tap: browsers allow sound, full screen and the motion sensor only after one.
  var firstTap = [];
  function startOnTap() {
    var start = document.getElementById('start');
    if (scenario !== null || listing) document.body.classList.add('hidden-start', 'scenario');
    if (spanish) {
      document.getElementById('start-tap').textContent = 'Toca para empezar';
      document.getElementById('start-hint').textContent =
        'Ponte el móvil en la frente, con la pantalla hacia fuera. Inclínalo hacia abajo si aciertas y hacia arriba para pasar.';
      document.getElementById('turn').textContent = 'Pon el móvil en vertical';
    }
    start.addEventListener('click', function () {
      document.body.classList.add('hidden-start');
      var root = document.documentElement;
      if (root.requestFullscreen && matchMedia('(pointer: coarse)').matches)
        root.requestFullscreen({navigationUI: 'hide'}).then(function () {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
        }).catch(function () {});
      firstTap.splice(0).forEach(function (f) { f(); });
      Module.canvas.focus();
    }, {once: true});
  }

  // ---- The motion sensor: phones give it only to secure pages (https), and iOS only after the
  // player allows it, asked on a tap. Without it the round still answers swipes.
  function noMotion(why) {
    console.error('frente: no motion sensor (' + why + '): tilting does nothing, swipes still answer');
    notice(spanish ? 'Sin sensor de movimiento: desliza para responder'
                   : 'No motion sensor: swipe to answer');
  }
  function askForMotion() {
    if (!window.isSecureContext) {
      noMotion('the page is not served over https');
      return;
    }
    if (typeof DeviceMotionEvent === 'undefined' || typeof DeviceMotionEvent.requestPermission !== 'function') return;
    DeviceMotionEvent.requestPermission().then(function (state) {
      if (state !== 'granted') noMotion('the permission was ' + state);
    }).catch(function (error) { noMotion('the permission could not be asked: ' + describe(error)); });
  }
  firstTap.push(askForMotion);

  // ---- The screen kept awake through a round, where the browser has a wake lock.
  var awake = {wanted: false, lock: null};
  function holdWakeLock() {
    if (!awake.wanted || awake.lock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (lock) {
      awake.lock = lock;
      lock.addEventListener('release', function () { awake.lock = null; });
      if (!awake.wanted) lock.release();
    }).catch(function (error) { console.log('frente: the screen cannot be kept awake: ' + describe(error)); });
  }
  document.addEventListener('visibilitychange', function () {
    holdWakeLock();  // the browser lets go of the lock while the page is hidden
    if (document.visibilityState === 'hidden') saveWhenChanged();
  });
  addEventListener('pagehide', saveWhenChanged);

  // ---- Typing: a phone shows its keyboard only for a text box of the page, so while the game's
  // text box has the focus a hidden one takes the typing and hands it over: text as it is,
  // "\b" for a deleted character, "\n" for Enter. It always holds one space, so deleting has
  // something to delete even when nothing was typed.
  var typed = '';
  var box = null;
  function resetBox() { box.value = ' '; box.setSelectionRange(1, 1); }
  function takeBox() {
    var value = box.value;
    if (value.length === 0) typed += '\b';
    else typed += value.charAt(0) === ' ' ? value.slice(1) : value;
    resetBox();
  }
  function watchTyping() {
    box = document.getElementById('typing');
    box.addEventListener('input', function (e) { if (!e.isComposing) takeBox(); });
    box.addEventListener('compositionend', takeBox);
    // Some phones (iOS) show the keyboard only for a focus given inside the tap itself: a tap
    // on the game while its text box has the focus brings it back.
    document.getElementById('canvas').addEventListener('touchend', function () {
      if (typingWanted && document.activeElement !== box) showKeyboard();
    });
    // The game reads these from the box, not as keys: SDL must not see them twice.
    ['keydown', 'keypress', 'keyup'].forEach(function (type) {
      box.addEventListener(type, function (e) {
        e.stopPropagation();
        if (type === 'keydown' && e.key === 'Enter') { e.preventDefault(); typed += '\n'; }
        if (type === 'keydown' && e.key === 'Escape') box.blur();
      });
    });
  }
  var typingWanted = false;
  function showKeyboard() { resetBox(); box.focus({preventScroll: true}); }
  Module.frenteTyping = function (on) {
    typingWanted = !!on;
    if (!box) return;
    if (on) showKeyboard(); else box.blur();
  };
  Module.frenteTakeTyped = function () { var t = typed; typed = ''; return t; };

  // Lays `element` over the canvas at x, y, width, height of the canvas's pixels; gives the CSS
  // pixels per canvas pixel ({sx, sy}).
  Module.frenteLayOver = function (element, x, y, width, height) {
    var canvas = Module.canvas.getBoundingClientRect();
    var sx = canvas.width / Module.canvas.width, sy = canvas.height / Module.canvas.height;
    var s = element.style;
    s.left = (canvas.left + x * sx) + 'px';
    s.top = (canvas.top + y * sy) + 'px';
    s.width = (width * sx) + 'px';
    s.height = (height * sy) + 'px';
    return {sx: sx, sy: sy};
  };

  Module.arguments = listing ? ['prefs', '--data', dataDir] : args;
  Module.canvas = document.getElementById('canvas');
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.error(text); };
  Module.onFirstTap = firstTap;
  Module.frenteNotice = notice;
  // A scenario that cannot be played leaves the page to a player, who starts with a tap.
  Module.frentePlayerPage = function () { document.body.classList.remove('hidden-start', 'scenario'); };
  Module.frenteKeepAwake = function (on) {
    awake.wanted = !!on;
    document.body.classList.toggle('in-round', awake.wanted);
    if (awake.wanted) holdWakeLock();
    else if (awake.lock) awake.lock.release();
  };
  Module.postMainLoop = saveWhenChanged;
  // The end of a run is announced once everything it stored is kept.
  Module.frenteRunEnded = function (status) {
    whenSaved(function () { console.log('run ended with status ' + status); });
  };
  Module.preRun = (Module.preRun || []).concat(function () {
    startOnTap();
    watchTyping();
    FS.mkdir(dataDir);
    FS.mkdir(launchDir);
    written.forEach(function (w) { FS.writeFile(w.file, w.text); });
    try {
      keepFilmsOut();
      FS.mount(IDBFS, {}, dataDir);
    } catch (error) {
      storage.usable = false;
    }
    addRunDependency('frente-storage');
    FS.syncfs(true, function (error) {
      if (error || !storage.usable) {
        storage.usable = false;
        console.error('frente: the browser refuses to store data (' + describe(error) +
                      '): settings last only while the page is open');
        notice(spanish ? 'Este navegador no guarda los ajustes: se perderán al cerrar'
                       : 'This browser keeps no settings: they last until the page closes');
      } else if (params.get('fresh') === '1') {
        clearFolder(dataDir);
        save();
      }
      storage.seen = storage.usable ? folderState(dataDir) : '';
      removeRunDependency('frente-storage');
    });
    fetches.forEach(function (f) {
      addRunDependency('frente-' + f.file);
      fetch(f.url).then(function (answer) {
        if (!answer.ok) throw new Error('HTTP status ' + answer.status);
        return answer.arrayBuffer();
      }).then(function (bytes) {
        FS.writeFile(f.file, new Uint8Array(bytes));
      }).catch(function (error) {
        console.error('frente: the ' + f.what + ' ' + f.url + ' could not be loaded: ' + describe(error));
        notice((spanish ? 'No se pudo cargar: ' : 'Could not load the ' + f.what + ': ') + f.url);
      }).finally(function () { removeRunDependency('frente-' + f.file); });
    });
  });
})();
