// Reports a house-ad page's impression and clicks to the maker's server. A page includes it with
//   <script src="/publi/js/eventos.js"></script>
// and it does nothing unless the page's address asks for it with enviar_eventos=true. Clicks are
// reported for every element marked data-evento="click"; a page may also call
// window.eventosPubli.click() itself. The page's context parameters go with every report as
// they came.
(function () {
  "use strict";
  var CONTEXTO = ["id_campanya", "id_recurso", "id_ubicacion", "app_origen", "app_destino",
                  "version_app", "idioma", "pais", "plataforma", "id_dispositivo"];
  var propios = new URLSearchParams(window.location.search);
  var activo = propios.get("enviar_eventos") === "true";
  // The reports go to the server this script came from, also for a page opened from a file.
  var script = document.currentScript;
  var destino = new URL("/publi/evento", script ? script.src : window.location.href);

  function enviar(tipo) {
    if (!activo) return;
    var url = new URL(destino.href);
    url.searchParams.set("tipo", tipo);
    CONTEXTO.forEach(function (clave) {
      if (propios.has(clave)) url.searchParams.set(clave, propios.get(clave));
    });
    try {
      // keepalive: a click that leaves the page still gets its report through.
      fetch(url.href, { method: "GET", mode: "no-cors", keepalive: true, cache: "no-store" });
    } catch (e) {
      new Image().src = url.href;
    }
  }

  window.eventosPubli = {
    activo: activo,
    impresion: function () { enviar("impresion"); },
    click: function () { enviar("click"); }
  };

  document.addEventListener("click", function (evento) {
    var marcado = evento.target.closest ? evento.target.closest("[data-evento=click]") : null;
    if (marcado) enviar("click");
  }, true);

  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", function () { enviar("impresion"); });
  } else {
    enviar("impresion");
  }
})();
