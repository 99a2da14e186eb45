// The round's film leaving the page (Module.frenteSharing, driven by the game's gallery and share
// sheet): "save" offers it as a download under its own name; "share" hands it to the system's
// share sheet through the Web Share API where the browser can share files, else offers the
// download. What comes of it, often later, is said in lines the game writes to its own log
// (takeLog(): "info", "warning" or "error", a tab, the line).
(function () {
  'use strict';
  var log = [];
  var sharing = [];  // when each share still waiting for the player's answer began
  function say(line, level) { log.push((level || 'info') + '\t' + line); }
  function why(error) { return (error && (error.message || error.name)) || String(error); }

  // The film's bytes as a File of its type; null (and the reason said) when they cannot be read.
  function fileOf(path, name, type) {
    try {
      return new File([FS.readFile(path)], name, {type: type});
    } catch (error) {
      say('The film ' + path + ' could not be read: ' + why(error), 'error');
      return null;
    }
  }

  // The browser keeps what it downloads in its downloads folder (or asks the player where).
  // The address stays valid for a while: a download can start after the click returns.
  function offer(file) {
    var url = URL.createObjectURL(file);
    var link = document.createElement('a');
    link.href = url;
    link.download = file.name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    say('Film saved: ' + file.name + ' (' + file.type + '), ' + file.size + ' bytes');
  }

  // True once the download is offered.
  function download(path, name, type) {
    var file = fileOf(path, name, type);
    if (!file) return false;
    try {
      offer(file);
      return true;
    } catch (error) {
      say('The film ' + name + ' could not be offered as a download: ' + why(error), 'error');
      return false;
    }
  }

  function canShare(file) {
    try {
      return !!(navigator.share && navigator.canShare && navigator.canShare({files: [file]}));
    } catch (error) {
      return false;
    }
  }

  // True when the film went to the share sheet or was offered as a download. The player may
  // still cancel the sheet; that is said when it happens, and nothing else follows.
  function share(path, name, type) {
    var file = fileOf(path, name, type);
    if (!file) return false;
    if (!canShare(file)) {
      say('Share sheet: this browser cannot share files; ' + name + ' is offered as a download',
          'warning');
      return download(path, name, type);
    }
    var began = performance.now();
    sharing.push(began);
    navigator.share({files: [file]}).then(function () {
      say('Share sheet: ' + name + ' shared');
    }).catch(function (error) {
      if (error && error.name === 'AbortError') {
        say('Share sheet: the player cancelled sharing ' + name);
        return;
      }
      say('Share sheet: ' + name + ' could not be shared (' + why(error) + '); it is offered as a download',
          'warning');
      download(path, name, type);
    }).finally(function () { sharing.splice(sharing.indexOf(began), 1); });
    return true;
  }

  Module.frenteSharing = {
    download: download,
    share: share,
    // A share has been waiting less than 10 s for the player's answer.
    waiting: function () {
      var now = performance.now();
      return sharing.some(function (began) { return now - began < 10000; });
    },
    takeLog: function () { return log.splice(0).join('\n'); },
  };
})();
