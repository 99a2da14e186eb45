// Shows each element's text in the player's language: data-es holds the Spanish text, the
// element's own text is the English one. The game gives the language as idioma=es / en.
(function () {
  "use strict";
  var idioma = new URLSearchParams(window.location.search).get("idioma");
  document.documentElement.lang = idioma === "es" ? "es" : "en";
  if (idioma !== "es") return;
  document.querySelectorAll("[data-es]").forEach(function (e) {
    e.textContent = e.getAttribute("data-es");
  });
})();
