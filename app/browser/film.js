// The round's film in the page: the game's canvas, drawn at the film's size into a canvas of its
// own after every frame that holds a picture for the film, and the microphone (or silence, so that
// every film has a sound track), recorded by the browser's MediaRecorder: H.264 and AAC in MP4
// where it offers them, else WebM. The film's bytes go where the game named the file, in the data
// folder. Only the game's canvas is filmed, never the web pages laid over it.
//
// The recorder stamps pictures with the browser's clock, so a picture is only worth filming near
// its time: one that comes more than kLateFrames frames late (the page fell far behind) is dropped
// and counted, as a native recorder drops what its encoder's few frames of queue cannot take. A
// picture a little late (the browser's first frames after the recorder starts take ~70 ms) still
// goes in, shown that much later, which no one sees. While the game's time stands still
// the film is paused, so the film keeps the round's length.
(function () {
  'use strict';
  var kTypes = [['video/mp4;codecs="avc1.42E01F,mp4a.40.2"', 'mp4'],
                ['video/mp4;codecs=avc1,mp4a.40.2', 'mp4'],
                ['video/webm;codecs=vp8,opus', 'webm'], ['video/webm', 'webm']];
  var kLateFrames = 4;
  var film = null;

  function why(error) { return (error && (error.name || error.message)) || String(error); }

  function type() {
    if (typeof MediaRecorder === 'undefined' || !HTMLCanvasElement.prototype.captureStream) return null;
    for (var i = 0; i < kTypes.length; ++i)
      if (MediaRecorder.isTypeSupported(kTypes[i][0])) return kTypes[i];
    return null;
  }

  // A silent sound track, for a film without a microphone.
  function silence(f) {
    try {
      f.quiet = new AudioContext();
      var source = f.quiet.createConstantSource();
      source.offset.value = 0;
      var out = f.quiet.createMediaStreamDestination();
      source.connect(out);
      source.start();
      return out.stream.getAudioTracks()[0];
    } catch (error) {
      Module.frenteMedia.say('No silent sound track for the film (' + why(error) + '): it has no sound');
      return null;
    }
  }

  function quieten(f) {
    if (f.quiet) f.quiet.close().catch(function () {});
    f.quiet = null;
  }

  function fail(f, reason) {
    if (f.state === 'failed' || f.state === 'dropped') return;
    f.state = 'failed';
    f.failure = reason;
    quieten(f);
    Module.frenteMedia.letGoSoon();
  }

  // Draws pictures into the film's canvas scaled with WebGL, so that the picture is copied and
  // scaled beside the game instead of read back into the page while the game's frame waits; a
  // 2D context where the browser has no WebGL for it. Returns draw(source, x, y, width, height).
  function painter(canvas) {
    var gl = canvas.getContext('webgl', {alpha: false, antialias: false, depth: false});
    if (!gl) {
      var c = canvas.getContext('2d', {alpha: false});
      return function (source, x, y, w, h) {
        if (w !== canvas.width || h !== canvas.height) c.fillRect(0, 0, canvas.width, canvas.height);
        c.drawImage(source, x, y, w, h);
      };
    }
    function shader(type, text) {
      var s = gl.createShader(type);
      gl.shaderSource(s, text);
      gl.compileShader(s);
      return s;
    }
    var program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER,
        'attribute vec2 p; varying vec2 t;' +
        'void main() { t = vec2(p.x, 1.0 - p.y); gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0); }'));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
        'precision mediump float; varying vec2 t; uniform sampler2D s;' +
        'void main() { gl_FragColor = texture2D(s, t); }'));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error('the film cannot draw');
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    [gl.TEXTURE_WRAP_S, gl.TEXTURE_WRAP_T].forEach(function (p) { gl.texParameteri(gl.TEXTURE_2D, p, gl.CLAMP_TO_EDGE); });
    [gl.TEXTURE_MIN_FILTER, gl.TEXTURE_MAG_FILTER].forEach(function (p) { gl.texParameteri(gl.TEXTURE_2D, p, gl.LINEAR); });
    gl.clearColor(0, 0, 0, 1);
    return function (source, x, y, w, h) {
      gl.viewport(0, 0, canvas.width, canvas.height);
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.viewport(x, canvas.height - y - h, w, h);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    };
  }

  // Milliseconds the film has recorded: the browser's clock since its first picture, less its
  // pauses.
  function filmed(f, now) {
    return now - f.start - f.pausedFor - (f.pausedAt >= 0 ? now - f.pausedAt : 0);
  }

  // Starts filming into `path`; false (and the reason in failure) when the browser cannot.
  function start(path, width, height, bitRate, frameRate) {
    var t = type();
    var f = film = {path: path, state: 'recording', failure: '', chunks: [], frames: 0, dropped: 0,
                    type: t ? t[0] : '', quiet: null, frameRate: frameRate, pending: null,
                    start: -1, first: 0, pausedAt: -1, pausedFor: 0};
    if (!t) { fail(f, 'this browser has no MediaRecorder for MP4 or WebM'); return false; }
    try {
      f.canvas = document.createElement('canvas');
      f.canvas.width = width;
      f.canvas.height = height;
      f.draw = painter(f.canvas);
      // No frame rate: a picture goes into the film when the game hands one over.
      f.track = f.canvas.captureStream(0).getVideoTracks()[0];
      var sound = Module.frenteMedia.microphone() || silence(f);
      var tracks = sound ? [f.track, sound] : [f.track];
      f.recorder = new MediaRecorder(new MediaStream(tracks),
                                     {mimeType: t[0], videoBitsPerSecond: bitRate});
      f.recorder.ondataavailable = function (e) { if (e.data && e.data.size) f.chunks.push(e.data); };
      f.recorder.onerror = function (e) { fail(f, why(e.error || e)); };
      f.recorder.onstop = function () { keep(f); };
      return true;
    } catch (error) {
      fail(f, why(error));
      return false;
    }
  }

  // The game's picture of `timestamp` seconds of the film is being drawn on the canvas: it goes
  // into the film once the frame is shown (drawn before, the canvas would not hold it yet).
  function picture(timestamp) {
    var f = film;
    if (!f || f.state !== 'recording') return;
    if (f.pending !== null) ++f.dropped;  // two in one turn: only the later one can be taken
    f.pending = timestamp;
  }

  // The film starts with its first picture (what the game does before, loading the round's
  // screen, takes no film time), so that sound and pictures start together.
  function take() {
    var f = film;
    if (!f || f.state !== 'recording' || f.pending === null) return;
    var now = performance.now();
    if (f.start < 0) {
      try {
        f.recorder.start(1000);
      } catch (error) {
        fail(f, why(error));
        return;
      }
      f.start = now;
      f.first = f.pending;
    }
    var late = filmed(f, now) / 1000 - (f.pending - f.first) > kLateFrames / f.frameRate;
    f.pending = null;
    if (late) {
      ++f.dropped;
      return;
    }
    var source = Module.canvas, w = f.canvas.width, h = f.canvas.height;
    // A canvas of another shape (the window was turned) is fitted inside, with black bars.
    var scale = Math.min(w / source.width, h / source.height);
    var dw = Math.round(source.width * scale), dh = Math.round(source.height * scale);
    f.draw(source, (w - dw) >> 1, (h - dh) >> 1, dw, dh);
    f.track.requestFrame();
    ++f.frames;
  }

  var afterFrame = Module.postMainLoop;
  Module.postMainLoop = function () {
    take();
    if (afterFrame) afterFrame();
  };

  // The game's time stands still (true) or moves again (false).
  function pause(still) {
    var f = film;
    if (!f || f.state !== 'recording' || f.start < 0) return;
    var now = performance.now();
    try {
      if (still && f.pausedAt < 0) {
        f.recorder.pause();
        f.pausedAt = now;
      } else if (!still && f.pausedAt >= 0) {
        f.recorder.resume();
        f.pausedFor += now - f.pausedAt;
        f.pausedAt = -1;
      }
    } catch (error) { fail(f, why(error)); }
  }

  function keep(f) {
    if (f.state !== 'writing') return;
    quieten(f);
    new Blob(f.chunks, {type: f.type}).arrayBuffer().then(function (bytes) {
      if (f.state !== 'writing') return;
      FS.writeFile(f.path, new Uint8Array(bytes));
      f.chunks = [];
      f.state = 'done';
    }).catch(function (error) { fail(f, 'the film could not be kept: ' + why(error)); });
  }

  function stop() {
    var f = film;
    if (!f || f.state !== 'recording') return;
    f.state = 'writing';
    if (f.start < 0) fail(f, 'the game was never seen while filming');
    else try { f.recorder.stop(); } catch (error) { fail(f, why(error)); }
    Module.frenteMedia.letGoSoon();
  }

  // Left before its end: stopped, and nothing of it kept.
  function drop() {
    var f = film;
    film = null;
    if (!f) return;
    var recording = f.state === 'recording' && f.start >= 0;
    f.state = 'dropped';
    if (recording) try { f.recorder.stop(); } catch (error) {}
    quieten(f);
    Module.frenteMedia.letGoSoon();
  }

  Module.frenteFilm = {
    extension: function () { var t = type(); return t ? t[1] : ''; },
    start: start,
    picture: picture,
    pause: pause,
    stop: stop,
    drop: drop,
    recording: function () { return !!film && film.state === 'recording'; },
    // Milliseconds of the browser's clock since the film's first picture; 0 before it.
    elapsed: function () { return film && film.start >= 0 ? performance.now() - film.start : 0; },
    // 0 while recording or writing, 1 once the file is written, 2 when it failed.
    state: function () { return !film || film.state === 'failed' ? 2 : film.state === 'done' ? 1 : 0; },
    failure: function () { return film ? film.failure : ''; },
    frames: function () { return film ? film.frames : 0; },
    dropped: function () { return film ? film.dropped : 0; },
  };
})();
