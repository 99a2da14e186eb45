// The page's bridge to the game. In the game's native web view, window.webkit.messageHandlers
// .frente is the game's own; in the browser's game the page is a frame of the game's page, and
// this bridge carries the same messages there with postMessage. A page includes it first:
//   <script src="/publi/js/puente.js"></script>
// In the frame, links are handed to the game, which opens them (or refuses) as the native view
// does, and the game's taps and scripts come in from the game's page alone.
(function () {
  "use strict";
  var nativo = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.frente;
  if (nativo || window.parent === window) return;
  var juego = window.parent;

  function enviar(datos) {
    juego.postMessage(datos, "*");
  }

  window.webkit = window.webkit || {};
  window.webkit.messageHandlers = window.webkit.messageHandlers || {};
  window.webkit.messageHandlers.frente = {
    postMessage: function (texto) { enviar({ frente: "message", text: String(texto) }); }
  };

  document.addEventListener("click", function (evento) {
    var enlace = evento.target.closest ? evento.target.closest("a[href]") : null;
    if (!enlace || evento.defaultPrevented) return;
    // A jump within the page, or a script of its own, stays the page's.
    var destino = new URL(enlace.href);
    if (destino.protocol === "javascript:") return;
    if (destino.hash && destino.href.split("#")[0] === window.location.href.split("#")[0]) return;
    evento.preventDefault();
    enviar({ frente: "follow", url: enlace.href });
  });

  // The game logs the page's address as it stands once the page has set itself up.
  document.addEventListener("DOMContentLoaded", function () {
    enviar({ frente: "address", href: window.location.href });
  });

  window.addEventListener("message", function (evento) {
    if (evento.source !== juego || !evento.data) return;
    var datos = evento.data;
    if (datos.frente === "evaluate") {
      var ok = true, resultado;
      try {
        resultado = String((0, eval)(datos.script));
      } catch (error) {
        ok = false;
        resultado = String((error && error.message) || error);
      }
      enviar({ frente: "result", id: datos.id, ok: ok, result: resultado });
    } else if (datos.frente === "tap") {
      var elemento = document.elementFromPoint(datos.x, datos.y);
      if (elemento) elemento.click();
      // The game waits for this: what the tap made the page send has gone before it.
      enviar({ frente: "tapped" });
    } else if (datos.frente === "scroll") {
      window.scrollBy(0, datos.y);
    }
  });
})();
