// The game's web pages as <iframe>s over the canvas (Module.frenteWeb, driven by the game's web
// engine). A frame is sandboxed: its page runs its scripts and forms but can reach neither this
// page nor the tab's address; it speaks to the game only with postMessage, through the bridge
// the maker's pages carry (/publi/js/puente.js), and only from the page the game loaded, on one
// of the origins it allows. What each frame says waits in its queue until the game takes it.
(function () {
  'use strict';
  var frames = {};
  // The windows of frames the game closed lately: what they still had to say is dropped quietly.
  var closed = [];
  var own = location.origin;
  // A tap of the game's lets its page open one address outside within this time, as the
  // native view allows (a link's click handler may take a moment).
  var kTapMs = 5000;

  function originOf(url) {
    try { return new URL(url, location.href).origin; } catch (e) { return ''; }
  }

  function describe(error) {
    return (error && (error.message || error.name)) || String(error);
  }

  // The frame a message came from, when it may speak: its window is one of our frames', and it
  // holds the page the game loaded there (a page of this page's own origin runs without an origin
  // of its own in the sandbox, so its messages come from "null").
  function speaker(event) {
    for (var id in frames) {
      var f = frames[id];
      if (!f.element.contentWindow || event.source !== f.element.contentWindow) continue;
      var from = event.origin === 'null' ? f.origin : event.origin;
      if (from !== f.origin || f.allowed.indexOf(from) < 0) return null;
      return f;
    }
    return null;
  }

  addEventListener('message', function (event) {
    var f = speaker(event);
    var data = event.data;
    if (!f) {
      if (data && data.frente && closed.indexOf(event.source) < 0) console.log('web view: a message from ' + event.origin + ' was ignored');
      return;
    }
    if (!data || typeof data.frente !== 'string') return;
    if (data.frente === 'message') {
      f.events.push('message\n' + String(data.text));
    } else if (data.frente === 'address') {
      // Where the page has put itself (#es), within the origin it was loaded from.
      if (originOf(String(data.href)) === f.origin) f.href = String(data.href);
    } else if (data.frente === 'tapped') {
      // What the tap made the page say has come before this.
      f.events.push('tapped\n');
    } else if (data.frente === 'result') {
      f.events.push('result\n' + (data.id | 0) + '\n' + (data.ok ? '1' : '0') + '\n' + String(data.result));
    } else if (data.frente === 'follow') {
      // A tap of the game's in the last moments, or the player's own on the frame (which wakes
      // this page too); one tap opens one address at most.
      var tapped = false;
      if (f.tapUnused && performance.now() - f.tapAt <= kTapMs) {
        tapped = true;
        f.tapUnused = false;
      } else if (navigator.userActivation && navigator.userActivation.isActive && !f.usedActivation) {
        tapped = f.usedActivation = true;
      }
      f.events.push((tapped ? 'follow-tapped\n' : 'follow\n') + String(data.url));
    }
  });

  function post(f, data) {
    if (f.element.contentWindow) f.element.contentWindow.postMessage(data, '*');
  }

  Module.frenteWeb = {
    open: function (id) {
      var element = document.createElement('iframe');
      element.className = 'web-frame';
      element.setAttribute('sandbox', 'allow-scripts allow-forms');
      element.setAttribute('referrerpolicy', 'no-referrer');
      element.setAttribute('allow', '');
      element.hidden = true;
      var f = frames[id] = {element: element, events: [], url: '', origin: '', allowed: [],
                            loads: 0, returned: false, href: '', placed: false, placedAt: 0, shown: false,
                            tapAt: 0, tapUnused: false, usedActivation: false, rect: null};
      element.addEventListener('load', function () {
        if (!f.url) return;  // the empty frame's own first load
        if (f.loads > 0) {
          f.loads--;
          // Until then the frame showed nothing, so the view's own background lay under it.
          element.classList.add('loaded');
          f.events.push('loaded\n' + (f.href || f.url));
        } else if (!f.returned) {
          // Not a load of the game's: the page went elsewhere by itself, and is taken back once.
          f.returned = true;
          f.events.push('left\n' + f.url);
          f.loads++;
          f.element.src = f.url;
        } else {
          f.events.push('left again\n' + f.url);
          f.element.src = 'about:blank';
          f.url = '';
        }
      });
      document.body.appendChild(element);
    },
    load: function (id, url, allowed) {
      var f = frames[id];
      if (!f) return;
      f.url = url;
      f.returned = false;
      f.href = '';
      f.origin = originOf(url);
      f.allowed = allowed.split('\n').filter(Boolean).concat([own]);
      var go = function () {
        // A page of another origin keeps that origin (it still cannot reach this page); one of
        // this page's own runs without, or it could.
        f.element.setAttribute('sandbox', 'allow-scripts allow-forms' + (f.origin === own ? '' : ' allow-same-origin'));
        f.loads++;
        f.element.src = url;
      };
      if (!/^https?:/i.test(url)) {
        f.events.push('failed\nthe page cannot open ' + url + ' in the browser');
        return;
      }
      // A frame shows the browser's own error page for an address that does not answer; the
      // game is told as the native view tells it, and the frame stays empty.
      fetch(url, {mode: originOf(url) === own ? 'same-origin' : 'no-cors', cache: 'no-store',
                  credentials: 'omit'}).then(function (answer) {
        if (f.url !== url) return;
        if (answer.type !== 'opaque' && !answer.ok) throw new Error('HTTP status ' + answer.status);
        go();
      }).catch(function (error) {
        if (f.url === url) f.events.push('failed\n' + describe(error) + ' (' + url + ')');
      });
    },
    evaluate: function (id, number, script) {
      var f = frames[id];
      if (f) post(f, {frente: 'evaluate', id: number, script: script});
    },
    show: function (id, on) {
      var f = frames[id];
      if (f) { f.shown = !!on; f.element.hidden = !(f.shown && f.placed); }
    },
    // x, y, width, height in the canvas's pixels.
    place: function (id, x, y, width, height) {
      var f = frames[id];
      if (!f) return;
      f.rect = Module.frenteLayOver(f.element, x, y, width, height);
      f.placed = true;
      f.placedAt = performance.now();
      f.element.hidden = !f.shown;
    },
    // A frame no view has drawn for a while is hidden (a frame may take several steps of the
    // game, so one step without a drawing says nothing).
    endFrame: function (id) {
      var f = frames[id];
      if (!f) return;
      if (f.placed && performance.now() - f.placedAt > 250) {
        f.placed = false;
        f.element.hidden = true;
      }
      // The activation a link used up is over: the next one is a new tap.
      if (!(navigator.userActivation && navigator.userActivation.isActive)) f.usedActivation = false;
    },
    // The game's own tap (a scenario's) at x, y of the frame's pixels; true when it reached the
    // page, whose bridge says when it has handled it (a 'tapped' event).
    tap: function (id, x, y) {
      var f = frames[id];
      if (!f || !f.rect) return false;
      f.tapAt = performance.now();
      f.tapUnused = true;
      post(f, {frente: 'tap', x: x * f.rect.sx, y: y * f.rect.sy});
      return true;
    },
    scroll: function (id, pixels) {
      var f = frames[id];
      if (f && f.rect) post(f, {frente: 'scroll', y: pixels * f.rect.sy});
    },
    pending: function (id) {
      var f = frames[id];
      return f && f.events.length ? 1 : 0;
    },
    next: function (id) {
      var f = frames[id];
      return f && f.events.length ? f.events.shift() : null;
    },
    close: function (id) {
      var f = frames[id];
      if (!f) return;
      closed.push(f.element.contentWindow);
      if (closed.length > 16) closed.shift();
      f.element.remove();
      delete frames[id];
    }
  };
})();
