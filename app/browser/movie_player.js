// The game's movie player in the page (Module.frenteMovie, driven by the game's player): the film
// plays in a <video> laid over the canvas where the game's own player would draw it, with that
// player's controls: play/pause, the elapsed time, a seek bar, the total time along the bottom,
// and close at the top right. Sizes come in the game's units, so the controls are the game's
// size on any screen. The game closes it (back key, another screen) and asks each frame whether
// the player closed it or the film would not play.
(function () {
  'use strict';
  var player = null;
  var icons = {};

  function why(error) { return (error && (error.message || error.name)) || String(error); }

  // The game's own pictures, from its assets.
  function icon(name) {
    if (!icons[name]) {
      try {
        icons[name] = URL.createObjectURL(new Blob([FS.readFile('/assets/sprites/UI/' + name + '.png')],
                                                   {type: 'image/png'}));
      } catch (error) {
        icons[name] = '';
      }
    }
    return icons[name];
  }

  // "1:05" for 65 seconds.
  function clock(seconds) {
    var whole = Math.max(0, Math.floor(isFinite(seconds) ? seconds : 0));
    var s = String(whole % 60);
    return Math.floor(whole / 60) + ':' + (s.length < 2 ? '0' + s : s);
  }

  function element(tag, className, parent) {
    var e = document.createElement(tag);
    e.className = className;
    if (parent) parent.appendChild(e);
    return e;
  }

  // A shaded disc with the game's icon on it, pressed with a tap.
  function roundButton(parent, className, iconName, action) {
    var b = element('div', 'movie-button ' + className, parent);
    var glyph = element('div', 'movie-glyph', b);
    glyph.style.backgroundImage = 'url("' + icon(iconName) + '")';
    b.addEventListener('click', function (e) { e.stopPropagation(); action(); });
    b.glyph = glyph;
    return b;
  }

  function duration(p) {
    var d = p.video.duration;
    return isFinite(d) ? d : 0;
  }

  function ended(p) {
    return p.video.ended || (duration(p) > 0 && p.video.currentTime >= duration(p));
  }

  function show(p) {
    var d = duration(p);
    var t = p.held !== null ? p.held : p.video.currentTime;
    var played = d > 0 ? Math.min(Math.max(t / d, 0), 1) : 0;
    p.fill.style.width = (played * 100) + '%';
    p.knob.style.left = (played * 100) + '%';
    p.elapsed.textContent = clock(t);
    p.total.textContent = clock(d);
    var paused = p.video.paused || ended(p);
    p.playPause.glyph.style.backgroundImage = 'url("' + icon(paused ? 'icon_play' : 'icon_pause') + '")';
  }

  function tick() {
    if (!player) return;
    if (player.controls) show(player);
    player.frame = requestAnimationFrame(tick);
  }

  // A browser that lets a page play sound only after a tap still plays the film, silent.
  function start(p) {
    var playing = p.video.play();
    if (!playing) return;
    playing.catch(function (error) {
      if (p !== player || !error || error.name !== 'NotAllowedError') return;
      p.video.muted = true;
      p.video.play().catch(function () {});
    });
  }

  // At the end the film rests on its last picture; play starts it again.
  function togglePause(p) {
    if (ended(p)) { p.video.currentTime = 0; start(p); }
    else if (p.video.paused) start(p);
    else p.video.pause();
    show(p);
  }

  function seekAt(p, clientX) {
    var r = p.seek.getBoundingClientRect();
    var value = r.width > 0 ? Math.min(Math.max((clientX - r.left) / r.width, 0), 1) : 0;
    p.held = value * duration(p);
    p.video.currentTime = p.held;
    show(p);
  }

  function buildControls(p) {
    var bar = element('div', 'movie-bar', p.root);
    p.playPause = roundButton(bar, 'movie-play-pause', 'icon_pause', function () { togglePause(p); });
    p.elapsed = element('div', 'movie-time movie-elapsed', bar);
    p.total = element('div', 'movie-time movie-total', bar);
    p.seek = element('div', 'movie-seek', bar);
    var track = element('div', 'movie-track', p.seek);
    p.fill = element('div', 'movie-played', track);
    p.knob = element('div', 'movie-knob', track);
    p.seek.addEventListener('pointerdown', function (e) {
      e.stopPropagation();
      p.seek.setPointerCapture(e.pointerId);
      seekAt(p, e.clientX);
    });
    p.seek.addEventListener('pointermove', function (e) { if (p.held !== null) seekAt(p, e.clientX); });
    var release = function () { p.held = null; };
    p.seek.addEventListener('pointerup', release);
    p.seek.addEventListener('pointercancel', release);
    roundButton(p.root, 'movie-close', 'icon_close', function () { p.state = 1; });
  }

  // A film recorded by a browser in WebM often does not say how long it is: the player seeks
  // to the end once to learn it, then starts from the beginning.
  function learnLength(p, then) {
    if (isFinite(p.video.duration)) { then(); return; }
    var found = function () {
      if (!isFinite(p.video.duration)) return;
      p.video.removeEventListener('durationchange', found);
      p.video.currentTime = 0;
      then();
    };
    p.video.addEventListener('durationchange', found);
    p.video.currentTime = 1e9;
  }

  // The canvas moves on the page when the page's size changes; the player moves with it.
  addEventListener('resize', function () {
    if (player && player.place) Module.frenteMovie.place.apply(null, player.place);
  });

  Module.frenteMovie = {
    // Opens the player on `path` (a film of `type`); the video fills the player's place with
    // the `background` colour around it, fitted by `fit` ('contain', 'cover' or 'fill').
    open: function (path, type, background, controls, fit) {
      Module.frenteMovie.close();
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (error) {
        return 'the film cannot be read: ' + why(error);
      }
      var root = element('div', 'movie-player');
      var p = player = {root: root, video: element('video', 'movie-film', root), controls: !!controls,
                        url: URL.createObjectURL(new Blob([bytes], {type: type})), state: 0,
                        failure: '', held: null, frame: 0, said: [], playing: false,
                        openedAt: performance.now(), place: null};
      root.style.background = background;
      // Shown once placed over the canvas, and once the film is ready (the game's plate is
      // there until then).
      root.hidden = true;
      root.style.visibility = 'hidden';
      p.video.style.objectFit = fit;
      p.video.playsInline = true;
      p.video.preload = 'auto';
      p.video.addEventListener('error', function () {
        var e = p.video.error;
        p.failure = (e && (e.message || 'media error ' + e.code)) || 'the browser cannot play it';
        p.state = 2;
      });
      p.video.addEventListener('loadedmetadata', function () {
        learnLength(p, function () {
          p.said.push('Movie player: the film plays, ' + p.video.videoWidth + 'x' + p.video.videoHeight +
                      ', ' + duration(p).toFixed(1) + ' s');
          p.playing = true;
          p.root.style.visibility = '';
          start(p);
        });
      });
      if (controls) buildControls(p);
      // A tap on the film itself does nothing, as in the game's player; the canvas keeps the
      // keys (the back key closes the player).
      root.addEventListener('pointerup', function () { Module.canvas.focus(); });
      document.body.appendChild(root);
      p.video.src = p.url;
      tick();
      return '';
    },
    // x, y, width, height in the canvas's pixels; `scale`, the canvas's pixels per unit.
    place: function (x, y, width, height, scale) {
      var p = player;
      if (!p) return;
      p.place = [x, y, width, height, scale];
      var css = Module.frenteLayOver(p.root, x, y, width, height);
      p.root.style.setProperty('--unit', (scale * css.sy) + 'px');
      p.root.hidden = false;
    },
    togglePause: function () { if (player && player.controls) togglePause(player); },
    // The film is still coming in, for a few seconds at most.
    opening: function () {
      return !!player && !player.playing && player.state === 0 && performance.now() - player.openedAt < 5000;
    },
    // 0 while open, 1 once the player closed it, 2 when the film will not play (failure()).
    state: function () { return player ? player.state : 1; },
    failure: function () { return player ? player.failure : ''; },
    takeLog: function () { return player ? player.said.splice(0).join('\n') : ''; },
    close: function () {
      var p = player;
      if (!p) return;
      player = null;
      cancelAnimationFrame(p.frame);
      p.video.pause();
      p.video.removeAttribute('src');
      p.video.load();
      p.root.remove();
      URL.revokeObjectURL(p.url);
    },
  };
})();
