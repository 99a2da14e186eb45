// The policy pages in the reader's language. A page opened without #en or #es shows Spanish on
// a Spanish device and English otherwise; the language links switch it. The sections of each
// language are chosen by the style sheet (:target); the header and footer carry their Spanish
// text in data-es; the link of the language shown is marked.
(function () {
  "use strict";
  function mostrar() {
    var es = window.location.hash === "#es";
    document.documentElement.lang = es ? "es" : "en";
    document.querySelectorAll("nav.idiomas a").forEach(function (a) {
      if (a.getAttribute("href") === (es ? "#es" : "#en")) {
        a.setAttribute("aria-current", "true");
      } else {
        a.removeAttribute("aria-current");
      }
    });
    document.querySelectorAll("[data-es]").forEach(function (e) {
      if (!e.hasAttribute("data-en")) e.setAttribute("data-en", e.textContent);
      e.textContent = e.getAttribute(es ? "data-es" : "data-en");
    });
  }
  window.addEventListener("hashchange", mostrar);
  var idioma = (navigator.language || "").toLowerCase();
  if (!window.location.hash && idioma.indexOf("es") === 0) window.location.replace("#es");
  mostrar();
})();
