// The page's cameras and microphone, for the game's camera picture and the round's film. Asked
// for when a filmed round is on its way (the browser asks the player the first time); until the
// answer comes, and after a refusal, the game sees no camera. Once the round's screen has let go
// of them they are let go too, so the camera is not left on in the menu, and asked for again
// before the next round. What happens is said in lines the game writes to its own log
// (Module.frenteMedia.takeLog()).
(function () {
  'use strict';
  var media = {
    asked: false,
    waiting: false,    // for the player's answer
    stream: null,      // the front camera and, where there is one, the microphone
    cameras: [],       // {id, label, front}
    log: [],
    pictures: {},      // camera id -> {video, canvas, context, frames, seen, ended}
    letGo: 0,          // the timer that lets go of the stream nobody uses
  };

  // A camera that shows no picture this long after it was started is left to come when it comes.
  var kFirstPictureMs = 5000;
  // A screen that stops the camera may be followed at once by one that starts it (play again).
  var kLetGoMs = 1000;

  function say(line) { media.log.push(line); }
  function why(error) { return (error && (error.name || error.message)) || String(error); }

  function listCameras() {
    return navigator.mediaDevices.enumerateDevices().then(function (list) {
      media.cameras = list.filter(function (d) { return d.kind === 'videoinput'; }).map(function (d) {
        // A phone says which way a camera faces; a computer's webcam faces its user.
        var facing = (d.getCapabilities && d.getCapabilities().facingMode) || [];
        return {id: d.deviceId, label: d.label || d.deviceId,
                front: facing.length === 0 || facing.indexOf('user') >= 0};
      });
    });
  }

  // Asked for with sound first; a page that may film but not listen still gets the picture.
  function ask() {
    if (media.asked) return;
    media.asked = true;
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
      say('This browser has no camera access: the round is played without the camera');
      return;
    }
    var devices = navigator.mediaDevices;
    media.waiting = true;
    devices.getUserMedia({video: {facingMode: 'user'}, audio: true}).catch(function (error) {
      say('Camera and microphone refused together (' + why(error) + '): asking for the camera alone');
      return devices.getUserMedia({video: {facingMode: 'user'}});
    }).then(function (stream) {
      media.stream = stream;
      stream.getTracks().forEach(function (track) {
        track.addEventListener('ended', function () {
          say('The ' + (track.kind === 'video' ? 'camera' : 'microphone') + ' ' + track.label + ' went away');
        });
      });
      return listCameras();
    }).then(function () {
      say('Cameras: ' + media.cameras.length + (microphone() ? ', with a microphone' : ', no microphone'));
    }).catch(function (error) {
      say('No camera for the round (' + why(error) + '): it is played without the camera');
    }).finally(function () { media.waiting = false; });
  }

  function microphone() {
    var tracks = media.stream ? media.stream.getAudioTracks() : [];
    return tracks.length && tracks[0].readyState === 'live' ? tracks[0] : null;
  }

  function cameraTrack(id) {
    var tracks = media.stream ? media.stream.getVideoTracks() : [];
    for (var i = 0; i < tracks.length; ++i)
      if (tracks[i].getSettings().deviceId === id) return tracks[i];
    return null;
  }

  // The camera's picture plays in a <video> the player never sees; each new picture is drawn
  // into a canvas of its size, whose pixels the game copies into the camera texture.
  function play(id) {
    if (media.pictures[id]) return;
    var p = {video: document.createElement('video'), canvas: document.createElement('canvas'),
             context: null, frames: 0, seen: -1, ended: false, playedAt: performance.now()};
    media.pictures[id] = p;
    p.context = p.canvas.getContext('2d', {willReadFrequently: true});
    p.video.muted = true;
    p.video.playsInline = true;
    var counting = function () {
      ++p.frames;
      if (p.video.requestVideoFrameCallback) p.video.requestVideoFrameCallback(counting);
    };
    var start = function (stream) {
      var track = stream.getVideoTracks()[0];
      if (track) track.addEventListener('ended', function () { p.ended = true; });
      p.video.srcObject = new MediaStream([track]);
      if (p.video.requestVideoFrameCallback) p.video.requestVideoFrameCallback(counting);
      else p.video.addEventListener('timeupdate', function () { ++p.frames; });
      return p.video.play();
    };
    var track = cameraTrack(id);
    (track ? start(new MediaStream([track]))
           : navigator.mediaDevices.getUserMedia({video: {deviceId: {exact: id}}}).then(start))
      .catch(function (error) {
        p.ended = true;
        say('Camera ' + id + ' could not be played: ' + why(error));
      });
  }

  // Nothing uses the stream any more: it goes, and the next filmed round asks for it again.
  function letGoSoon() {
    clearTimeout(media.letGo);
    media.letGo = setTimeout(function () {
      var filming = Module.frenteFilm && Module.frenteFilm.recording();
      if (!media.stream || Object.keys(media.pictures).length || filming) return;
      media.stream.getTracks().forEach(function (t) { t.stop(); });
      media.stream = null;
      media.asked = false;
    }, kLetGoMs);
  }

  function stop(id) {
    var p = media.pictures[id];
    if (!p) return;
    delete media.pictures[id];
    letGoSoon();
    p.video.pause();
    // Tracks asked for on their own go with their picture; the round's stream stays for the film.
    var stream = p.video.srcObject;
    p.video.srcObject = null;
    if (stream) stream.getVideoTracks().forEach(function (t) { if (!cameraTrack(t.getSettings().deviceId)) t.stop(); });
  }

  // The newest picture's size when there is one since the last read ([width, height]), drawn
  // into the camera's canvas; null when there is none.
  function newPicture(id) {
    var p = media.pictures[id];
    if (!p || p.frames === p.seen || p.video.videoWidth === 0) return null;
    p.seen = p.frames;
    var w = p.video.videoWidth, h = p.video.videoHeight;
    if (p.canvas.width !== w || p.canvas.height !== h) { p.canvas.width = w; p.canvas.height = h; }
    p.context.drawImage(p.video, 0, 0);
    return [w, h];
  }

  // Copies the picture newPicture() drew into the game's memory at `address` (RGBA bytes).
  function copyPicture(id, address) {
    var p = media.pictures[id];
    var image = p.context.getImageData(0, 0, p.canvas.width, p.canvas.height);
    HEAPU8.set(image.data, address);
  }

  Module.frenteMedia = {
    ask: ask,
    // The player has not answered the question yet, or a camera started has not shown its
    // first picture yet (for at most kFirstPictureMs).
    waiting: function () {
      if (media.waiting) return true;
      var now = performance.now();
      return Object.keys(media.pictures).some(function (id) {
        var p = media.pictures[id];
        return p.frames === 0 && !p.ended && now - p.playedAt < kFirstPictureMs;
      });
    },
    // One camera a line: id, name and 1 or 0 for facing the player, between tabs.
    cameras: function () {
      return media.cameras.map(function (c) {
        return [c.id, c.label.replace(/[\t\n]/g, ' '), c.front ? 1 : 0].join('\t');
      }).join('\n');
    },
    microphone: microphone,
    play: play,
    stop: stop,
    letGoSoon: letGoSoon,
    ended: function (id) { var p = media.pictures[id]; return !p || p.ended; },
    newPicture: newPicture,
    copyPicture: copyPicture,
    say: say,
    takeLog: function () { return media.log.splice(0).join('\n'); },
  };
})();
