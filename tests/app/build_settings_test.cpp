/*
 * Checks how JSON settings become a BuildSettings value, first through parseBuildSettings with
 * documents held in the test, then through readBuildSettings with several files, and finally by
 * launching the game's own program. Parsing gives either complete settings, in which whatever the
 * document leaves out keeps its default, or one text that names the mistake. The tests that launch
 * the program check that such a mistake ends it with status 2 and the message on the error output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <variant>

#include "app/build_settings.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

using frente::BuildSettings;
using frente::parseBuildSettings;
using testing::HasSubstr;
using Fill = engine::sdk::SimulatedNetworkBehaviour::Fill;

// For documents that should be accepted. A rejected one marks the test as failed with the parser's
// message, and default settings are returned so that the caller can carry on without reading the
// wrong alternative.
BuildSettings parsed(const std::string& document) {
  auto result = parseBuildSettings(document);
  if (auto* error = std::get_if<std::string>(&result)) ADD_FAILURE() << *error;
  return std::holds_alternative<BuildSettings>(result) ? std::get<BuildSettings>(result)
                                                       : BuildSettings{};
}

TEST(BuildSettings, EveryValueHasADefaultAndAnyCanBeReplaced) {
  // An empty group is a complete document. Its result is the yardstick for the values that the
  // larger document below leaves out.
  BuildSettings defaults = parsed("{}");
  EXPECT_EQ(defaults.httpTimeoutSeconds, 15);
  EXPECT_EQ(defaults.ads.servers.adServer, "http://127.0.0.1:47801");
  // The same minimum of two that a configured list has to meet.
  EXPECT_GE(defaults.ads.publi.ordenPorDefectoInters.size(), 2u);

  BuildSettings s = parsed(R"({
    "servers": {"adServer": "http://127.0.0.1:8080/", "webServer": "https://web.example/base"},
    "HttpClient": {"timeoutSeconds": 2.5},
    "PubliController": {"idApp": 42, "versionApp": "2.0", "tiempoEntreInterstitials": 30,
                        "ordenPorDefectoInters": ["Vantor", "Nuestra-Admob"],
                        "escenasConBanners": "Categorias", "controladoresRedes": ["ZelVantorAdsController"]},
    "ZelAdmobController": {"AdmobAppID": "ca-app-pub-1~2"},
    "ZelFacebookController": {"idInterFacebook": "1_2"},
    "ZelVantorAdsController": {"appID": "99", "modoTest": false},
    "splashScript": {"storePage": "https://store.example/app?id=org.juego", "packageId": "org.juego_2",
                     "privacyPolicy": "https://files.example/privacidad.txt"},
    "simulated": {"Admob": {"fill": "never", "failureMessage": "No ads today"},
                  "Facebook": {"fill": 0.25, "loadDelaySeconds": 0},
                  "Vantor": {"fill": "always", "videoSeconds": 3}}
  })");
  EXPECT_EQ(s.ads.servers.adServer, "http://127.0.0.1:8080");  // the trailing "/" goes
  // A path is kept; only a slash at the very end is removed.
  EXPECT_EQ(s.ads.servers.webServer, "https://web.example/base");
  // Replacing two addresses of a group leaves the third at its default.
  EXPECT_EQ(s.ads.servers.analyticsServer, defaults.ads.servers.analyticsServer);
  EXPECT_EQ(s.httpTimeoutSeconds, 2.5);
  EXPECT_EQ(s.ads.publi.idApp, 42);
  EXPECT_EQ(s.ads.publi.versionApp, "2.0");
  EXPECT_EQ(s.ads.publi.tiempoEntreInterstitials, 30);
  EXPECT_EQ(s.ads.publi.ordenPorDefectoInters,
            (std::vector<std::string>{"Vantor", "Nuestra-Admob"}));
  EXPECT_EQ(s.ads.publi.ordenPorDefectoBanners, defaults.ads.publi.ordenPorDefectoBanners);
  EXPECT_EQ(s.ads.publi.escenasConBanners, "Categorias");
  // A given list replaces the default one as a whole and is not added to it.
  EXPECT_EQ(s.ads.controladoresRedes, std::vector<std::string>{"ZelVantorAdsController"});
  // A missing adapter or key makes at() throw, which fails the test instead of comparing against
  // an empty value.
  auto value = [&](const char* adapter, const char* key) {
    return s.ads.adapters.at(adapter).at(key);
  };
  EXPECT_EQ(value("ZelAdmobController", "AdmobAppID"), frente::AdapterValue("ca-app-pub-1~2"));
  EXPECT_EQ(value("ZelFacebookController", "idInterFacebook"), frente::AdapterValue("1_2"));
  EXPECT_EQ(value("ZelVantorAdsController", "appID"), frente::AdapterValue("99"));
  EXPECT_EQ(value("ZelVantorAdsController", "modoTest"), frente::AdapterValue(false));
  // What a group leaves out keeps the network's default.
  EXPECT_EQ(value("ZelAdmobController", "AdmobBanner"),
            frente::AdapterValue("ca-app-pub-3940256099942544/6300978111"));
  EXPECT_EQ(s.simulated.at("Admob").fill, Fill::Never);
  EXPECT_EQ(s.simulated.at("Admob").failureMessage, "No ads today");
  // "fill" takes a word or a number: "never" becomes Fill::Never, while 0.25 becomes
  // Fill::Fraction with the number kept beside it.
  EXPECT_EQ(s.simulated.at("Facebook").fill, Fill::Fraction);
  EXPECT_EQ(s.simulated.at("Facebook").fillFraction, 0.25);
  EXPECT_EQ(s.simulated.at("Facebook").loadDelaySeconds, 0);
  EXPECT_EQ(s.simulated.at("Vantor").videoSeconds, 3);
  EXPECT_EQ(s.menu.storePage, "https://store.example/app?id=org.juego");
  // The link is built from packageId, not from the id in storePage; the document gives the two
  // different values to show which one is used.
  EXPECT_EQ(s.menu.storeLink(), "market://details?id=org.juego_2");
  EXPECT_EQ(s.menu.privacyPolicy, "https://files.example/privacidad.txt");
  EXPECT_EQ(defaults.menu.storeLink(), "market://details?id=" + defaults.menu.packageId);
  // Derived from the default web server's address, as no policy address is given.
  EXPECT_EQ(defaults.menu.privacyPolicy, "http://127.0.0.1:47801/privacy_policy.txt");
  // Without its own address the policy follows the web server.
  EXPECT_EQ(parsed(R"({"servers": {"webServer": "https://web.example/base"}})").menu.privacyPolicy,
            "https://web.example/base/privacy_policy.txt");
}

TEST(BuildSettings, AnalyticsValuesProductNameAndTheAppEventsLibrary) {
  BuildSettings defaults = parsed("{}");
  // Without a value of its own the analytics id is the same as the ad controller's.
  EXPECT_EQ(defaults.house.analitica.AppID, defaults.ads.publi.idApp);
  // By default no moment for a cover is set, so a cover has to be asked for in the settings.
  EXPECT_FALSE(defaults.appEvents.coverAtSeconds);

  BuildSettings s = parsed(R"({
    "ZelAnaliticaController": {"AppID": 12, "VersionCode": "3.1"},
    "app": {"productName": "Frente Dos"},
    "simulated": {"AppEvents": {"initialises": false, "coverAtSeconds": 4, "coverSeconds": 2}}
  })");
  EXPECT_EQ(s.house.analitica.AppID, 12);
  EXPECT_EQ(s.house.analitica.VersionCode, "3.1");
  EXPECT_EQ(s.productName, "Frente Dos");
  EXPECT_FALSE(s.appEvents.initialises);
  EXPECT_EQ(s.appEvents.coverAtSeconds, 4);
  EXPECT_EQ(s.appEvents.coverSeconds, 2);
  // The group sets three of its values; the one it omits keeps its default.
  EXPECT_EQ(s.appEvents.initSeconds, defaults.appEvents.initSeconds);
}

// Covers the document's form, unknown names, wrong types, ranges, addresses and package names.
// Names are matched with their case, so "idapp" and "AdMob" are unknown. Limits hold at their
// edges: 4294967296 is 2 to the power 32 and does not fit a 32-bit id, and 1e-300 is positive but
// still below the minimum of 1.
TEST(BuildSettings, AMistakeIsOneMessageNamingTheSetting) {
  const struct {
    const char* documento;
    const char* mensaje;
  } cases[] = {
      {"{\"servers\": ", "not a valid JSON document"},
      {"[]", "one JSON object"},
      {R"({"PubliControler": {}})", "unknown setting PubliControler"},
      {R"({"PubliController": {"idapp": 7}})", "unknown setting PubliController.idapp"},
      {R"({"PubliController": {"idApp": "7"}})", "PubliController.idApp must be a whole number"},
      {R"({"PubliController": {"idApp": 7.5}})", "PubliController.idApp must be a whole number"},
      {R"({"PubliController": {"idApp": 4294967296}})", "PubliController.idApp"},
      {R"({"PubliController": {"tiempoEntreInterstitials": -1}})",
       "PubliController.tiempoEntreInterstitials must be a whole number from 0"},
      {R"({"PubliController": {"ordenPorDefectoInters": ["Admob"]}})",
       "PubliController.ordenPorDefectoInters must be a list of at least 2 texts"},
      {R"({"PubliController": {"ordenPorDefectoBanners": "Admob"}})",
       "PubliController.ordenPorDefectoBanners must be a list"},
      {R"({"PubliController": {"controladoresRedes": ["ZelNadaController"]}})",
       "PubliController.controladoresRedes names no adapter ZelNadaController"},
      {R"({"PubliController": {"controladoresRedes": ["ZelAdmobController", "ZelAdmobController"]}})",
       "lists ZelAdmobController twice"},
      {R"({"PubliController": 7})", "PubliController must be a group of settings"},
      {R"({"servers": {"adServer": "ftp://ads.example"}})", "servers.adServer must be an http"},
      {R"({"servers": {"webServer": "https://x.example/?a=1"}})", "servers.webServer"},
      {R"({"servers": {"analyticsServer": "https://"}})", "servers.analyticsServer"},
      {R"({"HttpClient": {"timeoutSeconds": 0}})",
       "HttpClient.timeoutSeconds must be a number from 1"},
      {R"({"HttpClient": {"timeoutSeconds": 1e-300}})",
       "HttpClient.timeoutSeconds must be a number from 1"},
      // Numbers past what a double holds are errors of the JSON reader, named by where they are.
      {R"({"HttpClient": {"timeoutSeconds": 1e400}})",
       "at HttpClient.timeoutSeconds: number overflow"},
      {R"({"ZelVantorAdsController": {"modoTest": -1e400}})",
       "at ZelVantorAdsController.modoTest: number overflow"},
      {R"({"PubliController": {"ordenPorDefectoBanners": ["Admob", 1e999]}})",
       "at PubliController.ordenPorDefectoBanners[1]: number overflow"},
      {R"({"ZelVantorAdsController": {"modoTest": "yes"}})",
       "ZelVantorAdsController.modoTest must be true or false"},
      {R"({"ZelAdmobController": {"AdmobBanner": 5}})",
       "ZelAdmobController.AdmobBanner must be a text"},
      {R"({"simulated": {"Admob": {"fill": 1.5}}})", "simulated.Admob.fill must be"},
      {R"({"simulated": {"AdMob": {}}})", "unknown setting simulated.AdMob"},
      {R"({"splashScript": {"storePage": "market://details?id=a.b"}})",
       "splashScript.storePage must be an http"},
      {R"({"splashScript": {"privacyPolicy": "https://x.example/a b"}})",
       "splashScript.privacyPolicy must be"},
      {R"({"splashScript": {"packageId": "frente"}})", "splashScript.packageId must be"},
      {R"({"splashScript": {"packageId": "com.frente&x=1"}})", "splashScript.packageId must be"},
      {R"({"splashScript": {"packageId": "com..frente"}})", "splashScript.packageId must be"},
      {R"({"splashScript": {"packageId": "com.1frente"}})", "splashScript.packageId must be"},
      {R"({"simulated": {"AppEvents": {"coverSeconds": 0}}})", "simulated.AppEvents.coverSeconds"},
      {R"({"ZelAnaliticaController": {"AppID": "7"}})", "ZelAnaliticaController.AppID"},
      {R"({"simulated": {"Vantor": {"videoSeconds": 0}}})", "simulated.Vantor.videoSeconds"},
      {R"({"simulated": {"Facebook": {"loadDelaySeconds": -1}}})",
       "simulated.Facebook.loadDelaySeconds"},
  };
  for (const auto& c : cases) {
    auto result = parseBuildSettings(c.documento);
    // Stops here if a faulty document was accepted, because reading the text from a result that
    // holds settings would throw.
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.documento;
    // Compares only part of the message, enough to pin down the setting and the kind of mistake.
    EXPECT_THAT(std::get<std::string>(result), HasSubstr(c.mensaje)) << c.documento;
  }
  // 400 digits exceed the largest double, about 1.8e308, so a number written without an exponent
  // can overflow too.
  const std::string longNumber = R"({"PubliController": {"idApp": )" + std::string(400, '9') + "}}";
  // The brackets balance, so the depth alone is at fault. The reader has to answer with a message,
  // where unbounded recursion could exhaust the stack.
  const std::string deep = std::string(100001, '[') + std::string(100001, ']');
  EXPECT_THAT(std::get<std::string>(parseBuildSettings(longNumber)),
              HasSubstr("at PubliController.idApp: number overflow"));
  EXPECT_THAT(std::get<std::string>(parseBuildSettings(deep)), HasSubstr("nested deeper than"));
}

// The files are merged value by value in the order given: both write to the "servers" group, and
// the address from the first survives because the second does not mention it.
TEST(BuildSettings, LaterFilesOverrideWhatEarlierOnesSet) {
  frente_test::TempFolder folder;
  auto play = folder.write("play.json", R"({"servers": {"adServer": "http://127.0.0.1:5000"}})");
  auto own = folder.write("own.json", R"({"servers": {"webServer": "https://web.example"},
                                          "PubliController": {"idApp": 9}})");
  auto bad = folder.write("bad.json", R"({"servers": {"adServer": 5}})");
  auto result = frente::readBuildSettings({play, own});
  // The text after << is evaluated only when the assertion fails, so the std::get cannot throw on
  // a good result.
  ASSERT_TRUE(std::holds_alternative<BuildSettings>(result)) << std::get<std::string>(result);
  const BuildSettings& s = std::get<BuildSettings>(result);
  EXPECT_EQ(s.ads.servers.adServer, "http://127.0.0.1:5000");
  EXPECT_EQ(s.ads.servers.webServer, "https://web.example");
  EXPECT_EQ(s.ads.publi.idApp, 9);
  // The faulty file stands between two good ones: one mistake rejects the whole set, and the
  // message starts with the name of the file it is in.
  auto broken = frente::readBuildSettings({play, bad, own});
  ASSERT_TRUE(std::holds_alternative<std::string>(broken));
  EXPECT_THAT(std::get<std::string>(broken), HasSubstr("bad.json: servers.adServer must be"));
}

// Goes through the real program, so it also covers the exit status and the output that a script
// starting the game would see.
TEST(BuildSettings, ABrokenFileStopsTheLaunch) {
  frente_test::TempFolder folder;
  auto file = folder.write("settings.json", R"({"PubliController": {"idApp": true}})");
  auto run = frente_test::runProgram({FRENTE_BINARY, "--config", file.string(), "--headless",
                                      "--data", (folder.path() / "data").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, HasSubstr("settings.json: PubliController.idApp must be a whole number"));
  // A file named on the command line has to exist; the program does not fall back to the defaults.
  auto absent = frente_test::runProgram(
      {FRENTE_BINARY, "--config", (folder.path() / "absent.json").string(), "--headless"});
  EXPECT_EQ(absent.status, 2);
  EXPECT_THAT(absent.err, HasSubstr("absent.json: cannot be read"));
}

// Neither a settings file nor a scenario may be something that never ends or never starts.
TEST(BuildSettings, OnlyPlainFilesOfASaneSizeAreRead) {
  frente_test::TempFolder folder;
  const auto fifo = folder.path() / "pipe";
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so the
  // program has to look at the kind of file before it opens it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // 2 << 20 is 2097152 spaces, twice the limit. Inside the braces they still make a valid empty
  // document, so the size is the only reason to refuse it.
  const auto large = folder.write("large.json", "{" + std::string(2 << 20, ' ') + "}");
  // A short scenario that ends the game by itself after a moment.
  const auto quit = folder.write("quit.txt", "0.1 quit\n");
  // 5 << 20 bytes are 5 MiB, above the limit for scenarios, which is higher than the one for
  // settings.
  const auto huge = folder.write("huge.txt", std::string(5 << 20, '#'));
  const struct {
    std::string option, file, message;
  } cases[] = {
      {"--config", folder.path().string(), "is a directory"},
      {"--config", fifo.string(), "is not a regular file"},
      {"--config", "/dev/zero", "/dev/zero: is not a regular file"},
      {"--config", large.string(), "large.json: is larger than 1 MiB"},
      {"--scenario", folder.path().string(), "is a directory"},
      {"--scenario", fifo.string(), "is not a regular file"},
      {"--scenario", "/dev/null", "is not a regular file"},
      {"--scenario", huge.string(), "huge.txt is larger than 4 MiB"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{FRENTE_BINARY, "--data", (folder.path() / "data").string(),
                                  c.option, c.file};
    // If a bad settings file were accepted, the game would start and keep running; the scenario
    // makes it quit, so the test fails on the status instead of hanging. The other cases already
    // pass a scenario of their own.
    if (c.option == "--config") args.insert(args.end(), {"--scenario", quit.string()});
    auto run = frente_test::runProgram(args);
    // The option and the file are added to the output because the cases share these checks and the
    // message alone may not tell them apart.
    EXPECT_EQ(run.status, 2) << c.option << " " << c.file;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.option << " " << c.file;
  }
}

}  // namespace
