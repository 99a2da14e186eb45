// The round's film in the page, in headless Chromium: replayed in a <video> over the canvas,
// saved as a download (into the test browser's own folder), shared through the Web Share API where
// the browser has it (Chromium on Linux has none, so a small stand-in plays the system's share
// sheet where a test needs one), with the native share count, rate-us dialog and interstitial.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/net/local_servers.h"
#include "tests/support/headless_chromium.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using frente_test::HeadlessChromium;
using frente_test::PageConsole;
using namespace std::chrono_literals;
using testing::HasSubstr;

const fs::path kPage = FRENTE_WEB_PAGE;

// A filmed round of 30 s from the menu; the film is ready at about 36.5 s. Then `after`.
std::string filmedRound(const std::string& after) {
  return "1.0 tap startPressed\n1.5 tap startGame\n7.5 gravity 0 0 1\n7.8 gravity 0 0 0\n" + after;
}

// What the test's page holds beside the game, chosen by ?standin=: "share" and "cancel" give
// the browser a share sheet for files that takes the film or that the player cancels;
// "missing" and "broken" take the film away, or spoil all of it but its first bytes, once the
// page has written it; "full" makes the browser's storage refuse every write from then on, as
// when the page's quota is used up.
constexpr const char* kStandIn = R"(<script>
var standIn = new URLSearchParams(location.search).get('standin') || '';
if (standIn === 'share' || standIn === 'cancel') {
  navigator.canShare = function (data) { return !!(data && data.files && data.files.length); };
  navigator.share = function (data) {
    var f = data.files[0];
    console.log('share sheet stand-in: ' + f.name + ' (' + f.type + '), ' + f.size + ' bytes');
    return standIn === 'cancel' ? Promise.reject(new DOMException('Share canceled', 'AbortError'))
                                : Promise.resolve();
  };
}
var Module = {preRun: [function () {
  if (standIn !== 'missing' && standIn !== 'broken' && standIn !== 'full') return;
  var write = FS.writeFile;
  FS.writeFile = function (path, data) {
    write.apply(FS, arguments);
    if (!/\/recording_/.test(path)) return;
    if (standIn === 'missing') { FS.unlink(path); return; }
    if (standIn === 'full') {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
      return;
    }
    var spoilt = new Uint8Array(data.length);
    spoilt.set(data.subarray(0, 64));
    for (var i = 64; i < spoilt.length; ++i) spoilt[i] = (i * 151) & 255;
    write.call(FS, path, spoilt);
  };
}]};
</script>
)";

class PageFilmTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kPage / "index.html"))
        << "no page in " << kPage << ": build it with scripts/build web";
  }

  // Plays `scenario` on the test's page; the browser stays until `downloads` films are down.
  PageConsole play(const std::string& scenario, const std::string& standIn = "",
                   size_t downloads = 0) {
    scenario_ = scenario;
    return browser_.open(
        server_.url("/film.html?fresh=1&seed=7&scenario=/scenario.txt&standin=" + standIn), 240s,
        {}, {}, [&] { return downloaded().size() >= downloads; });
  }

  // The films the browser has finished downloading.
  std::vector<fs::path> downloaded() const {
    std::vector<fs::path> films;
    for (const auto& entry : fs::directory_iterator(browser_.downloads())) {
      if (entry.path().extension() != ".crdownload") films.push_back(entry.path());
    }
    return films;
  }

  frente_test::TempFolder profile_;
  HeadlessChromium browser_{profile_.path()};
  std::string scenario_;
  nettest::LocalHttpServer server_{[this](httplib::Server& s) {
    s.set_mount_point("/", kPage.string());
    s.Get("/film.html", [](const httplib::Request&, httplib::Response& r) {
      std::ifstream in(kPage / "index.html");
      std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      html.replace(html.find("<body>") + 6, 0, std::string("\n") + kStandIn);
      r.set_content(html, "text/html");
    });
    s.Get("/scenario.txt", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(scenario_, "text/plain");
    });
  }};
};

std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& text) {
  std::vector<std::string> found;
  for (const auto& line : lines) {
    if (line.find(text) != std::string::npos) found.push_back(line);
  }
  return found;
}

// The lines from the first that contains `text` on.
std::vector<std::string> from(const PageConsole& console, const std::string& text) {
  auto it = std::find_if(console.lines.begin(), console.lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  return {it, console.lines.end()};
}

// Replay opens over the results and closes with its close button, and again with the back key,
// which then leaves the results and their film alone: saving still finds the film. Saving
// offers it as a download under its own name; so does each share, in a browser that cannot
// share files. The second share brings the rate-us dialog, and each share asks for an interstitial.
TEST_F(PageFilmTest, IsReplayedSavedAndSharedAsNative) {
  PageConsole console = play(filmedRound("38.0 tap Preview\n"
                                         "39.0 tap MovieClose\n"
                                         "39.5 tap Preview\n"
                                         "40.0 key back\n"
                                         "40.5 tap Guardar\n"
                                         "41.0 tap Compartir\n"
                                         "41.5 tap Compartir\n"
                                         "42.0 wait RateUsPanel 1\n"
                                         "42.5 quit\n"),
                             "", 3);
  ASSERT_EQ(console.endStatus(), 0) << console.shown();

  std::smatch film;
  std::string playing = console.find("Movie player: playing /data/recording_");
  ASSERT_TRUE(std::regex_search(playing, film, std::regex(R"(/data/(recording_\S+\.webm)$)")))
      << console.shown();
  const std::string name = film[1];
  EXPECT_EQ(linesWith(console.lines, "Movie player: playing ").size(), 2u) << console.shown();
  // The film of a 540 x 1170 screen, as long as the round with its countdown.
  std::string plays = console.find("Movie player: the film plays, ");
  double seconds = 0;
  ASSERT_EQ(
      std::sscanf(plays.c_str(), "%*s Movie player: the film plays, 270x584, %lf s", &seconds), 1)
      << plays;
  EXPECT_NEAR(seconds, 35, 1.5);

  std::vector<std::string> saved =
      linesWith(console.lines, "Film saved: " + name + " (video/webm), ");
  ASSERT_EQ(saved.size(), 3u) << console.shown();
  long bytes = 0;
  ASSERT_EQ(std::sscanf(saved[0].substr(saved[0].find("), ") + 3).c_str(), "%ld bytes", &bytes), 1);
  EXPECT_NE(console.find("Share sheet: this browser cannot share files; " + name +
                         " is offered as a download"),
            "");
  std::vector<fs::path> files = downloaded();
  ASSERT_EQ(files.size(), 3u);
  for (const fs::path& file : files) {
    EXPECT_EQ(static_cast<long>(fs::file_size(file)), bytes) << file;
    std::ifstream in(file, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    EXPECT_EQ(std::string(head, 4), "\x1A\x45\xDF\xA3") << file << " is no WebM film";
  }
  EXPECT_TRUE(fs::exists(browser_.downloads() / name)) << "the download keeps the film's name";
  EXPECT_EQ(linesWith(from(console, "Share sheet: "), "aaa11: Cargando Inter 0").size(), 2u);
}

struct ShareAnswer {
  const char* name;
  const char* standIn;
  const char* logged;
};

class PageFilmShare : public PageFilmTest, public testing::WithParamInterface<ShareAnswer> {};

// Where the browser can share files, the film goes to its share sheet whole, with its name and
// type, and nothing is downloaded; a share the player cancels is said, and counts as native:
// the second share still brings the rate-us dialog.
TEST_P(PageFilmShare, GoesToTheShareSheet) {
  PageConsole console = play(filmedRound("38.0 tap Compartir\n"
                                         "38.5 tap Compartir\n"
                                         "39.0 wait RateUsPanel 1\n"
                                         "39.5 quit\n"),
                             GetParam().standIn);
  ASSERT_EQ(console.endStatus(), 0) << console.shown();
  std::vector<std::string> offered = linesWith(console.lines, "share sheet stand-in: recording_");
  ASSERT_EQ(offered.size(), 2u) << console.shown();
  EXPECT_THAT(offered[0], HasSubstr(".webm (video/webm), "));
  EXPECT_EQ(linesWith(console.lines, GetParam().logged).size(), 2u) << console.shown();
  EXPECT_EQ(console.find("Film saved: "), "");
  EXPECT_TRUE(downloaded().empty());
}

INSTANTIATE_TEST_SUITE_P(Page, PageFilmShare,
                         testing::Values(ShareAnswer{"Shared", "share", ".webm shared"},
                                         ShareAnswer{"Cancelled", "cancel",
                                                     "Share sheet: the player cancelled sharing "}),
                         [](const testing::TestParamInfo<ShareAnswer>& param) {
                           return std::string(param.param.name);
                         });

struct BadFilm {
  const char* name;
  const char* standIn;
  std::vector<std::string> logged;
  const char* replayed;  // the steps after the replay's tap, up to 38.9 s
  const char* saved;     // what came of the save, before the two shares
};

class PageBadFilm : public PageFilmTest, public testing::WithParamInterface<BadFilm> {};

// A film gone from the data folder, one the browser cannot play, or storage that is full: each
// button says why in the log and does what the native game does; the player closes by itself on a
// film that will not play (the save's tap finds the results again), and the game goes on: each
// share still counts, brings the rate-us dialog the second time and asks for an interstitial.
TEST_P(PageBadFilm, IsNamedAndTheGameGoesOn) {
  const BadFilm& bad = GetParam();
  PageConsole console = play(filmedRound("38.0 tap Preview\n" + std::string(bad.replayed) +
                                         "39.0 tap Guardar\n"
                                         "39.5 tap Compartir\n"
                                         "40.0 tap Compartir\n"
                                         "40.5 wait RateUsPanel 1\n"
                                         "41.0 quit\n"),
                             bad.standIn);
  ASSERT_EQ(console.endStatus(), 0) << console.shown();
  for (const std::string& line : bad.logged)
    EXPECT_NE(console.find(line), "") << line << console.shown();
  // A refusal of the browser's storage is said once for each change, not at every frame.
  EXPECT_LT(linesWith(console.lines, "could not be saved in the browser").size(), 10u);
  EXPECT_EQ(linesWith(from(console, bad.saved), "aaa11: Cargando Inter 0").size(), 2u)
      << console.shown();
}

INSTANTIATE_TEST_SUITE_P(
    Page, PageBadFilm,
    testing::Values(
        BadFilm{"Missing",
                "missing",
                {"Movie player: cannot play /data/recording_", "Share sheet: not sharing /data/"},
                "",
                "Gallery: not saving /data/recording_"},
        BadFilm{"WillNotPlay",
                "broken",
                {"Movie player: cannot play /data/recording_"},
                "",
                "Film saved: recording_"},
        BadFilm{"StorageFull",
                "full",
                {"the stored settings could not be saved in the browser: The quota has been "
                 "exceeded.",
                 "Movie player: the film plays, "},
                "38.5 tap MovieClose\n",
                "Film saved: recording_"}),
    [](const testing::TestParamInfo<BadFilm>& param) { return std::string(param.param.name); });

}  // namespace
