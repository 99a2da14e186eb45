// The install analytics: the data step, the report to the analytics server (the stand-in for
// real, and servers that answer otherwise), and the app-events SDK's start and cover.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "house/zel_analitica_controller.h"
#include "keys/stored_settings.h"
#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/net/http_client.h"
#include "platform/sdk/app_events_sdk.h"
#include "platform/store/player_prefs.h"
#include "tests/net/local_servers.h"
#include "tests/net/maker_server_process.h"
#include "tests/support/game_fixture.h"
#include "tests/support/wait_for.h"

namespace frente_test {
namespace {

using engine::PlayerPrefs;
using engine::sdk::appevents::FB;
using frente::ZelAnaliticaController;
using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kRegistrada = "aaa  ZelAnalyticaController-114: instalación registrada";

// A game run with a bound HTTP client and a device in Spain with a fixed device id.
class AnalyticsRun {
 public:
  AnalyticsRun() {
    game.services().http.bind(&http);
    game.device().localeLanguage = "es";
    game.device().localeCountry = "ES";
    game.device().androidId = "9774d56d682e549c";
  }

  // A controller on a new object, as the menu screen places it; it starts on the next frame.
  ZelAnaliticaController& crear(const std::string& server) {
    auto& analitica =
        game.world().CreateObject("ZelAnaliticaController").AddComponent<ZelAnaliticaController>();
    // Set ahead of the first frame, because the start uses them; AppID and VersionCode come back
    // in the report's address as i=7 and v=1.4.
    analitica.AppID = 7;
    analitica.VersionCode = "1.4";
    analitica.analyticsServer = server;
    return analitica;
  }

  // Frames (each moves the transfers on, as the app's do) until `done` or a generous guard.
  void framesUntil(const std::function<bool()>& done) {
    frente_test::waitFor(done, [this] { game.frame(); });
  }
  bool loggedStart(std::string_view prefix) {
    for (const std::string& line : game.log().lines())
      if (line.starts_with(prefix)) return true;
    return false;
  }
  // Until the report's answer has been logged, whatever it was.
  void untilAnswered() {
    // The first prefix has two spaces after aaa, which takes in the success line -114 and the
    // failure line -106. The request itself logs a -101 line with one space; with that spacing
    // here the wait would end before any answer had come.
    framesUntil([this] {
      return loggedStart("aaa  ZelAnalyticaController-1") ||
             loggedStart("aaa ZelAnalyticaController-118");
    });
  }

  GameFixture game;
  engine::HttpClient http;
};

// AnalyticsRun is a plain class so that the table tests can build a new run for each case, with
// its own stored settings and log, while this fixture gives one run to a whole test.
class AnalyticsTest : public testing::Test, public AnalyticsRun {};

// Reads the server's database over a connection of its own. COUNT(*) yields a row even when
// nothing matches, so 0 is a real count, while -1 means that the query could not run, for instance
// with the table missing. The statement is finalised first because sqlite3_close refuses to close
// while one is open.
int64_t installRows(const std::filesystem::path& db, const std::string& device) {
  sqlite3* handle = nullptr;
  sqlite3_open(db.c_str(), &handle);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM installs WHERE device = ?1", -1, &query,
                     nullptr);
  sqlite3_bind_text(query, 1, device.c_str(), -1, SQLITE_TRANSIENT);
  int64_t rows = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int64(query, 0) : -1;
  sqlite3_finalize(query);
  sqlite3_close(handle);
  return rows;
}

TEST_F(AnalyticsTest, TheStandInRegistersTheInstallationOnceAndLaterStartsSendNothing) {
  if (!nettest::kMakerServer) GTEST_SKIP() << "no stand-in server in this build";
  TempFolder folder;
  auto db = folder.path() / "events.db";
  // Port 0 lets the system pick a free port, which is then read back, so runs side by side do not
  // clash.
  nettest::MakerServer server({"--port", "0", "--app-config",
                               FRENTE_SOURCE_DIR "/tools/maker-server/app_config.json", "--db",
                               db.string(), "--log", (folder.path() / "requests.log").string()});
  int port = server.port();
  ASSERT_GT(port, 0);
  std::string base = "http://127.0.0.1:" + std::to_string(port);

  crear(base);
  framesUntil([this] { return game.log().count(kRegistrada) > 0; });
  ASSERT_EQ(game.log().count(kRegistrada), 1u);
  EXPECT_EQ(frente::keys::registrada.get(), 1);
  std::string address =
      base + "/analytic-recieve?i=7&n=FrenteParty&p=Android&c=ES&l=es&d=9774d56d682e549c&v=1.4";
  EXPECT_EQ(game.log().count("aaa ZelAnalyticaController-99: " + address), 1u);
  EXPECT_EQ(game.log().count("aaa ZelAnalyticaController-101: url: " + address), 1u);
  EXPECT_EQ(game.log().count("aaa ZelAnalyticaController-65: ID Teléfono->9774d56d682e549c"), 1u);
  EXPECT_EQ(installRows(db, "9774d56d682e549c"), 1);

  // The menu opens again: the data is there and the installation is known.
  game.log().clear();
  // The log was cleared so that the lines of the first start cannot answer for the second. No
  // report is due, so there is nothing to wait for; half a second of frames gives an unwanted one
  // time to show.
  crear(base);
  game.runFor(0.5);
  EXPECT_FALSE(loggedStart("aaa ZelAnalyticaController-99: "));
  EXPECT_FALSE(loggedStart("aaa ZelAnalyticaController-65"));
  EXPECT_EQ(installRows(db, "9774d56d682e549c"), 1);
}

// Only a stored value above 0 means the installation was reported; anything else reports it.
TEST(AnalyticsStoredMark, OnlyAValueAboveZeroCountsAsReported) {
  const std::pair<std::optional<int>, bool> cases[] = {
      {std::nullopt, true}, {0, true}, {-3, true}, {1, false}, {7, false}};
  for (const auto& [stored, reports] : cases) {
    SCOPED_TRACE(stored.value_or(-100));
    // The address line is logged whether or not the connection succeeds, so a port that refuses is
    // enough to see that a report was tried. The stored value has to be in place before the
    // object's first frame.
    nettest::RefusingPort refusing;
    AnalyticsRun run;
    if (stored) PlayerPrefs::SetInt("registrada", *stored);
    run.crear(refusing.url(""));
    run.game.runFor(0.2);
    EXPECT_EQ(run.loggedStart("aaa ZelAnalyticaController-99: "), reports);
  }
}

TEST(AnalyticsReplies, OnlyTheExactBodyRecibidoRegisters) {
  struct Case {
    int status;
    std::string body;
    std::string logged;
  };
  // The body is compared whole, with no trimming: a newline after the word or a space before it
  // leaves the installation unregistered. The status counts too, so a 500 with the right body ends
  // in the -106 line, the same one that an unreachable server gives.
  const Case cases[] = {
      {200, "recibido", kRegistrada},
      {200, "recibido\n", "aaa ZelAnalyticaController-118: instalación NO registrada: recibido\n"},
      {200, " recibido", "aaa ZelAnalyticaController-118: instalación NO registrada:  recibido"},
      {200, "", "aaa ZelAnalyticaController-118: instalación NO registrada: "},
      {500, "recibido", "aaa  ZelAnalyticaController-106:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body + " " + std::to_string(c.status));
    // Declared before the run, so the run and its HTTP client are gone before the server is.
    nettest::LocalHttpServer server([&c](httplib::Server& s) {
      s.Get("/analytic-recieve", [&c](const httplib::Request&, httplib::Response& r) {
        r.status = c.status;
        r.set_content(c.body, "text/plain");
      });
    });
    AnalyticsRun run;
    run.crear(server.url(""));
    run.untilAnswered();
    EXPECT_TRUE(run.loggedStart(c.logged));
    EXPECT_EQ(frente::keys::registrada.get(), c.logged == kRegistrada ? 1 : 0);
  }
}

TEST_F(AnalyticsTest, ServerThatCannotBeReachedIsLoggedAndTheNextStartTriesAgain) {
  nettest::RefusingPort refusing;
  std::string base = refusing.url("");
  crear(base);
  untilAnswered();
  EXPECT_TRUE(loggedStart("aaa  ZelAnalyticaController-106:"));
  // stored() tells more than a value of 0 would: after a failure the key has not been written at
  // all.
  EXPECT_FALSE(frente::keys::registrada.stored());

  // Without this, untilAnswered would return at once on the -106 line of the first start.
  game.log().clear();
  crear(base);
  untilAnswered();
  EXPECT_TRUE(loggedStart("aaa ZelAnalyticaController-99: "));
}

TEST_F(AnalyticsTest, TheAddressCarriesTheDeviceDataEncodedWhereNeeded) {
  struct Case {
    const char* product;
    const char* language;
    const char* country;
    const char* id;
    const char* query;
  };
  // Spaces in the product name are left out rather than encoded, and the rest is percent-encoded
  // as UTF-8: "Frente & Co" becomes Frente%26Co, and ñ becomes %C3%B1. An empty country keeps its
  // parameter, as c= with nothing after it.
  const Case cases[] = {
      {"Frente Party", "es", "ES", "9774d56d682e549c",
       "?i=7&n=FrenteParty&p=Android&c=ES&l=es&d=9774d56d682e549c&v=1.4"},
      {"Frente", "nl", "", "1", "?i=7&n=Frente&p=Android&c=&l=nl&d=1&v=1.4"},
      {"Frente & Co", "iw", "IL", "a1", "?i=7&n=Frente%26Co&p=Android&c=IL&l=iw&d=a1&v=1.4"},
      {"Adivina#1 ñ", "es", "ES", "x", "?i=7&n=Adivina%231%C3%B1&p=Android&c=ES&l=es&d=x&v=1.4"},
  };
  for (const Case& c : cases) {
    engine::Application::setProductName(c.product);
    game.device().localeLanguage = c.language;
    game.device().localeCountry = c.country;
    game.device().androidId = c.id;
    ZelAnaliticaController& analitica = crear("http://127.0.0.1:1");
    // No frame runs here, so the object has not started by itself; the data step is called by hand
    // and the address is built after it. The data is static, and each case writes over that of the
    // last.
    ASSERT_TRUE(analitica.inicializarDatos()) << c.product;
    EXPECT_EQ(analitica.direccionNuevaInstalacion(),
              std::string("http://127.0.0.1:1/analytic-recieve") + c.query)
        << c.product;
    EXPECT_EQ(ZelAnaliticaController::pais, c.country);
    EXPECT_EQ(ZelAnaliticaController::idioma, c.language);
    EXPECT_EQ(ZelAnaliticaController::plataforma, "Android");
  }
}

TEST_F(AnalyticsTest, ADeviceIdThatCannotBeReadStopsTheStartAndALaterStartRunsTheDataAgain) {
  game.device().androidId.reset();
  TempFolder folder;
  // With no Android id the data step depends on the data folder, and here that path is a plain
  // file. The step fails partway: IDApp is already 7, but pais reads 00 and not the device's ES,
  // and no report goes out.
  game.device().persistentDataPath = folder.write("not_a_folder", "x");
  crear("http://127.0.0.1:1");
  game.frame();
  EXPECT_FALSE(ZelAnaliticaController::inicializada);
  EXPECT_EQ(ZelAnaliticaController::IDApp, 7);
  EXPECT_EQ(ZelAnaliticaController::pais, "00");
  EXPECT_TRUE(loggedStart("aaa ZelAnalyticaController: Error leyendo los datos del dispositivo: "));
  EXPECT_FALSE(loggedStart("aaa ZelAnalyticaController-99"));

  game.device().persistentDataPath = folder.path();
  crear("http://127.0.0.1:1");
  game.frame();
  EXPECT_TRUE(ZelAnaliticaController::inicializada);
  // The Android id is still unset, so this is the fallback id, and only its length can be checked.
  EXPECT_EQ(ZelAnaliticaController::id_telefono.size(), 16u);
  EXPECT_TRUE(loggedStart("aaa ZelAnalyticaController-99"));
}

TEST_F(AnalyticsTest, SystemLanguageCodes) {
  // Codes are upper case, and Hebrew and Indonesian have their older forms IW and IN, where ISO
  // 639-1 now has he and id; swapping in a current table would fail here. An unknown name such as
  // Klingon gives EN.
  const std::pair<const char*, const char*> cases[] = {
      {"Spanish", "ES"},    {"Hebrew", "IW"},         {"Indonesian", "IN"},
      {"Belarusian", "BY"}, {"Serbo-Croatian", "SH"}, {"Greek", "EL"},
      {"English", "EN"},    {"Klingon", "EN"},        {"Unknown", "EN"},
  };
  for (const auto& [language, code] : cases) {
    game.device().systemLanguage = language;
    EXPECT_EQ(ZelAnaliticaController::Get2LetterISOCodeFromSystemLanguage(), code) << language;
  }
}

TEST_F(AnalyticsTest, TheSdkStartsOnceAndGameTimeStandsStillWhileItCoversTheGame) {
  crear("http://127.0.0.1:1");
  game.runFor(0.5);
  ASSERT_TRUE(FB::IsInitialized());
  EXPECT_EQ(FB::activations(), 1);
  crear("http://127.0.0.1:1");
  game.frame();
  EXPECT_EQ(FB::activations(), 2) << "a later object only activates the app";

  // The cover lasts 2 seconds. After 1 second game time must not have moved at all, hence the
  // exact comparison; 1 + 1.2 = 2.2 seconds is past the end, and the clock runs again. The cover
  // cannot be timed by game time, which would never reach its end.
  FB::Cover(2);
  double before = engine::Time::time();
  game.runFor(1);
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_EQ(engine::Time::time(), before);
  game.runFor(1.2);
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_GT(engine::Time::time(), before);

  ZelAnaliticaController::RegistrarEventoFacebookAnalytics("partida_compartida");
  // Exactly one event: the two activations above add none to this list.
  ASSERT_EQ(FB::loggedEvents().size(), 1u);
  EXPECT_EQ(FB::loggedEvents()[0].name, "partida_compartida");
  EXPECT_EQ(FB::loggedEvents()[0].valueToSum, 1.0f);
}

TEST_F(AnalyticsTest, AnSdkThatCannotStartIsLoggedAndTheAppIsNotActivated) {
  // The behaviour has to be in place before the object's first frame, when the SDK is started.
  engine::sdk::appevents::AppEventsBehaviour behaviour;
  behaviour.initialises = false;
  engine::sdk::appevents::setAppEventsBehaviour(behaviour);
  crear("http://127.0.0.1:1");
  game.runFor(0.5);
  EXPECT_EQ(game.log().count("Failed to Initialize the Facebook SDK"), 1u);
  EXPECT_EQ(FB::activations(), 0);
}

}  // namespace
}  // namespace frente_test
