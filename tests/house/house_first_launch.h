#pragma once
// A Spanish player's first launch against the stand-in for the maker's servers, as the native
// game and the page both play it, and what its records are read with.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/net/http_client.h"
#include "tests/net/pump_until_done.h"

namespace house_test {

inline constexpr const char* kDevice = "a1b2c3d4e5f60718";

// The app configuration of a maker who sends banners, the more-apps page and rewarded videos to
// the house ads. Interstitials between screens go to AdMob, which this run never fills.
inline constexpr const char* kAppConfig = R"({
  "id": 1, "nombre": "Frente", "tiempo_entre_inter": 60, "tiempo_entre_inters": [0, 45, 90],
  "categories": ["party", "trivia", "word"],
  "ubicaciones": [
    {"id_ubicacion": "Frente-Banner-728x90px-1", "nombre_ubicacion": "Banner",
     "resolucion_ubicacion": "728x90px", "descripcion": "Banner", "orden_redes": ["Nuestra"], "ignorarTiempos": false},
    {"id_ubicacion": "Frente-Interstitial-720x1080px-1", "nombre_ubicacion": "Interstitial",
     "resolucion_ubicacion": "720x1080px", "descripcion": "Interstitial", "orden_redes": ["Admob"], "ignorarTiempos": false},
    {"id_ubicacion": "Frente-Interstitial-720x1080px-2", "nombre_ubicacion": "Interstitial",
     "resolucion_ubicacion": "720x1080px", "descripcion": "More apps", "orden_redes": ["Nuestra"], "ignorarTiempos": true},
    {"id_ubicacion": "Frente-Incentivado-720x1080px-1", "nombre_ubicacion": "Incentivado",
     "resolucion_ubicacion": "720x1080px", "descripcion": "Incentivado", "orden_redes": ["Admob", "Facebook", "Nuestra"], "ignorarTiempos": false}
  ]
})";

// Times are game seconds; a wait moves the later steps by as long as it lasted. The rewarded
// page opens at 9.2 and its lock ends 15 to 16 s later: the close at 19.2 comes too early, the
// one at 26.2 earns the reward.
inline constexpr const char* kFirstLaunch = R"(0.5 wait panelGDPR 20
0.6 shot house_consent.png
0.8 tap linkPoliticas3
0.9 wait webViewInter 20
2.5 shot house_policy.png
2.7 tap botonCerrarInterstitial
3.0 tap aceptar
3.3 tap settingsPressed
3.6 tap policy
3.7 wait webViewInter 20
5.2 shot house_privacy.png
5.4 tap botonCerrarInterstitial
5.6 tap moreapps
5.7 wait webViewInter 20
7.2 shot house_interstitial.png
7.4 tap botonCerrarInterstitial
8.0 tap startPressed
8.5 tap marcarCategoria2
8.6 tap marcarCategoria3
8.7 tap marcarCategoria4
9.2 tap VerVideo
9.3 wait webViewIncentivado 20
11.0 shot house_rewarded_locked.png
19.2 tap botonCerrarIncentivado
25.6 shot house_rewarded_unlocked.png
26.2 tap botonCerrarIncentivado
26.5 tap cerrarPanelVideo
26.8 tap marcarCategoria4
27.2 shot house_banner.png
27.5 quit
)";

// One number from the stand-in's database.
inline int64_t countRows(const std::filesystem::path& db, const char* sql,
                         const std::string& value) {
  sqlite3* handle = nullptr;
  int64_t rows = -1;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &query, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(query, 1, value.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(query) == SQLITE_ROW) rows = sqlite3_column_int64(query, 0);
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(handle);
  return rows;
}

inline int64_t installsOf(const std::filesystem::path& db) {
  return countRows(db, "SELECT COUNT(*) FROM installs WHERE device = ?1", kDevice);
}

inline size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The line of the log that starts with `start`, or empty.
inline std::string lineStarting(const std::string& log, const std::string& start) {
  size_t at = log.find(start);
  return at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
}

// The stand-in's /stats page at `base`.
inline std::string statsPage(const std::string& base) {
  engine::HttpClient client;
  auto request = client.get(base + "/stats");
  nettest::pumpUntilDone(client, *request);
  return request->text();
}

}  // namespace house_test
