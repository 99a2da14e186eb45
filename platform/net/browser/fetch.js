// The page's HTTP requests: a GET through the browser's fetch, its outcome handed back to the
// game's C++ as done(id, status, body, length, error). The body and the error text are
// allocated here and freed there; an error text means no complete answer arrived.
mergeInto(LibraryManager.library, {
  frente_fetch_get: function (id, url, timeoutMs, maxBytes, done) {
    var address = UTF8ToString(url);
    var controller = new AbortController();
    var timedOut = false;
    var timer = timeoutMs > 0 ? setTimeout(function () {
      timedOut = true;
      controller.abort();
    }, timeoutMs) : 0;
    var status = 0;
    var tooLarge = 'response body larger than ' + maxBytes + ' bytes';

    function finish(bytes, error) {
      clearTimeout(timer);
      var body = 0;
      if (bytes && bytes.length) {
        body = _malloc(bytes.length);
        HEAPU8.set(bytes, body);
      }
      var text = error ? allocateUTF8(error) : 0;
      {{{ makeDynCall('viiiii', 'done') }}}(id, status, body, bytes ? bytes.length : 0, text);
    }

    // No cookies or other credentials go with the game's requests, as with the native client.
    fetch(address, {signal: controller.signal, credentials: 'omit', redirect: 'follow'})
      .then(function (response) {
        status = response.status;
        if (Number(response.headers.get('Content-Length')) > maxBytes) throw new RangeError(tooLarge);
        return response.arrayBuffer();
      })
      .then(function (buffer) {
        if (buffer.byteLength > maxBytes) throw new RangeError(tooLarge);
        finish(new Uint8Array(buffer), '');
      })
      .catch(function (error) {
        if (error instanceof RangeError) finish(null, error.message);
        else if (timedOut) finish(null, 'Timeout was reached (Operation timed out after ' + timeoutMs + ' milliseconds)');
        // The browser tells a script no more than this (a refused connection, a failed name
        // look-up and a cross-origin refusal look alike); its console has the details.
        else finish(null, "Couldn't connect to server (" + (error && error.message || String(error)) + ')');
      });
  },
});
