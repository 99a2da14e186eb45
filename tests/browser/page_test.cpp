// The page (build/web, made by scripts/build web) in headless Chromium, served from 127.0.0.1.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/net/local_servers.h"
#include "tests/support/headless_chromium.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

using frente_test::HeadlessChromium;
using frente_test::PageConsole;
using namespace std::chrono_literals;

const std::filesystem::path kPage = FRENTE_WEB_PAGE;

// A round of 30 s from the menu: three answers, a screenshot in the round and of the results.
constexpr const char* kRound = R"(1.0 tap startPressed
1.5 tap startGame
7.5 gravity 0 0 1
7.8 gravity 0 0 0
9.5 gravity 0 0 -1
9.8 gravity 0 0 0
11.5 swipe 250 -60
20.5 shot round.png
38.5 shot results.png
39.0 quit
)";

// The page and the scenarios, as a web server would serve them.
class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kPage / "index.html"))
        << "no page in " << kPage << ": build it with scripts/build web";
  }

  std::string page(const std::string& query) const { return server_.url("/index.html?" + query); }

  frente_test::TempFolder profile_;
  HeadlessChromium browser_{profile_.path()};
  nettest::LocalHttpServer server_{[](httplib::Server& s) {
    s.set_mount_point("/", kPage.string());
    s.Get("/round.txt", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(kRound, "text/plain");
    });
  }};
};

struct Picture {
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  int width = 0, height = 0;
  SDL_Surface* surface = nullptr;
  explicit Picture(const std::string& png) {
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!loaded) return;
    surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (surface) width = surface->w, height = surface->h;
  }
  ~Picture() { SDL_FreeSurface(surface); }
  // The pixel at (x, y) as 0xRRGGBB.
  uint32_t at(int x, int y) const {
    auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
};

bool yellow(uint32_t rgb) {
  return (rgb >> 16 & 0xFF) > 200 && (rgb >> 8 & 0xFF) > 150 && (rgb & 0xFF) < 120;
}

// A whole round played from a scenario, on the frame clock: the answers logged at their game
// time as a headless run logs them, the results, both screenshots, and the native exit status.
TEST_F(PageTest, AScenarioPlaysAWholeRoundAndEndsWithItsStatus) {
  PageConsole console = browser_.open(page("scenario=/round.txt&seed=7&fresh=1"), 180s, {});
  ASSERT_TRUE(console.finished) << console.shown();
  EXPECT_EQ(console.endStatus(), 0);
  EXPECT_NE(console.find("7.500 Down"), "");
  EXPECT_NE(console.find("9.500 Up"), "");
  EXPECT_NE(console.find("11.600 Right"), "");
  int results = 0;
  for (const auto& line : console.lines) {
    if (line.rfind("36.5", 0) == 0 && (line.ends_with(",True") || line.ends_with(",False")))
      ++results;
  }
  EXPECT_EQ(results, 3);
  for (const char* name : {"round.png", "results.png"}) {
    auto png = console.shot(name);
    ASSERT_TRUE(png) << name;
    Picture shot(*png);
    EXPECT_EQ(shot.width, 540) << name;
    EXPECT_EQ(shot.height, 1170) << name;
  }
}

// The round's own lines: each answer at its time, and the results' words with their marks.
std::vector<std::string> roundLines(const std::vector<std::string>& lines) {
  static const std::regex round(R"(^\d+\.\d{3} (Down|Up|Right|Left|.+,(True|False))$)");
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (std::regex_match(line, round)) kept.push_back(line);
  }
  return kept;
}

// A seed gives the same round in the page (libc++) as in the native headless game (libstdc++):
// the same words in the same order, the same answers at the same game times.
TEST_F(PageTest, TheRoundOfASeedIsTheNativeOne) {
  frente_test::TempFolder folder;
  const auto scenario = folder.write("round.txt", kRound);
  for (const char* seed : {"7", "12345"}) {
    SCOPED_TRACE(seed);
    auto native =
        frente_test::runProgram({FRENTE_BINARY, "--headless", "--scenario", scenario.string(),
                                 "--seed", seed, "--data", (folder.path() / seed).string()});
    ASSERT_EQ(native.status, 0) << native.err;
    std::vector<std::string> nativeLines;
    std::istringstream out(native.out);
    for (std::string line; std::getline(out, line);) nativeLines.push_back(line);
    PageConsole console =
        browser_.open(page("scenario=/round.txt&fresh=1&seed=" + std::string(seed)), 180s, {});
    ASSERT_TRUE(console.finished) << console.shown();
    const std::vector<std::string> expected = roundLines(nativeLines);
    EXPECT_EQ(expected.size(), 6u) << native.out;  // three answers and their words
    EXPECT_EQ(roundLines(console.lines), expected);
  }
}

// The round's length chosen in one visit is the one the menu shows on the next, without
// fresh=1: the settings are in the browser's storage, not in the page.
TEST_F(PageTest, AStoredSettingSurvivesAReload) {
  auto choose = "data:text/plain,0.5 tap sec90pressed%0A1.0 shot menu.png%0A1.2 quit%0A";
  PageConsole first = browser_.open(page("fresh=1&scenario=" + std::string(choose)), 60s, {});
  ASSERT_EQ(first.endStatus(), 0) << first.shown();
  auto look = "data:text/plain,0.5 shot menu.png%0A0.6 quit%0A";
  PageConsole second = browser_.open(page("scenario=" + std::string(look)), 60s, {});
  ASSERT_EQ(second.endStatus(), 0) << second.shown();
  for (const PageConsole* visit : {&first, &second}) {
    auto png = visit->shot("menu.png");
    ASSERT_TRUE(png);
    Picture menu(*png);
    ASSERT_EQ(menu.width, 540);
    // The four lengths side by side, above their numbers: 30 s dark, 90 s lit.
    EXPECT_FALSE(yellow(menu.at(97, 768))) << std::hex << menu.at(97, 768);
    EXPECT_TRUE(yellow(menu.at(327, 768))) << std::hex << menu.at(327, 768);
  }
  PageConsole fresh = browser_.open(page("fresh=1&scenario=" + std::string(look)), 60s, {});
  auto png = fresh.shot("menu.png");
  ASSERT_TRUE(png);
  EXPECT_TRUE(yellow(Picture(*png).at(97, 768))) << "fresh=1 starts from the defaults";
}

// The player's own words typed in one visit are the round's words in the next.
TEST_F(PageTest, TheOwnWordsSurviveAReload) {
  auto type =
      "data:text/plain,0.5 tap startPressed%0A1.0 tap marcarCategoria1%0A"
      "1.1 tap marcarCategoria0%0A1.5 tap startGame%0A2.0 type input Perro%0A"
      "2.1 tap addItem%0A2.2 type input Gato%0A2.3 tap addItem%0A2.5 tap next%0A3.0 quit%0A";
  PageConsole first = browser_.open(page("fresh=1&scenario=" + std::string(type)), 60s, {});
  ASSERT_EQ(first.endStatus(), 0) << first.shown();
  auto play =
      "data:text/plain,0.5 tap startPressed%0A1.0 tap marcarCategoria1%0A"
      "1.1 tap marcarCategoria0%0A1.5 tap startGame%0A3.0 tap next%0A"
      "9.0 gravity 0 0 1%0A9.3 gravity 0 0 0%0A11.0 gravity 0 0 1%0A"
      "11.3 gravity 0 0 0%0A39.0 quit%0A";
  PageConsole second = browser_.open(page("scenario=" + std::string(play)), 120s, {});
  ASSERT_EQ(second.endStatus(), 0) << second.shown();
  std::set<std::string> played;
  for (const auto& line : second.lines) {
    if (line.ends_with(",True") || line.ends_with(",False"))
      played.insert(line.substr(line.find(' ') + 1, line.rfind(',') - line.find(' ') - 1));
  }
  EXPECT_EQ(played, (std::set<std::string>{"Perro", "Gato"})) << second.shown();
}

struct CameraAnswer {
  const char* name;
  bool allowed;
  const char* logged;
  bool cameraShown;  // the camera's picture behind the word signs
};

class PageCamera : public PageTest, public ::testing::WithParamInterface<CameraAnswer> {};

// The front camera is asked for on the category screen; let in, its picture (Chromium's moving
// test picture, green) fills the round screen behind the word signs; refused, the round is
// played on the game's own background, as on a phone without a camera.
TEST_P(PageCamera, IsAskedForAndShownBehindTheWords) {
  const CameraAnswer& answer = GetParam();
  HeadlessChromium::Screen screen;
  screen.mediaAllowed = answer.allowed;
  PageConsole console = browser_.open(page("scenario=/round.txt&seed=7&fresh=1"), 180s, screen);
  ASSERT_EQ(console.endStatus(), 0) << console.shown();
  EXPECT_NE(console.find(answer.logged), "") << console.shown();
  EXPECT_NE(console.find("7.500 Down"), "") << "the round goes on";
  auto png = console.shot("round.png");
  ASSERT_TRUE(png);
  Picture round(*png);
  uint32_t beside = round.at(8, 930);  // left of the word sign, below the camera's timecode
  bool green = (beside >> 8 & 0xFF) > 100 && (beside >> 16 & 0xFF) < 80 && (beside & 0xFF) < 80;
  EXPECT_EQ(green, answer.cameraShown) << std::hex << beside;
}

INSTANTIATE_TEST_SUITE_P(
    Page, PageCamera,
    ::testing::Values(CameraAnswer{"Allowed", true, "Cameras: 1, with a microphone", true},
                      CameraAnswer{"Refused", false,
                                   "No camera for the round (NotAllowedError): it is played "
                                   "without the camera",
                                   false}),
    [](const ::testing::TestParamInfo<CameraAnswer>& param) {
      return std::string(param.param.name);
    });

// A filmed round: the page films its canvas and Chromium's made-up microphone for the round's
// 35 s (a scenario keeps to the browser's clock while filming), every thirtieth of a second a
// picture or, when it came too late for the film, a dropped one; the film is ready, with the
// native log lines, once the round is over, and the video panel shows on the results. Left in the
// middle, the film is given up as natively.
TEST_F(PageTest, AFilmedRoundIsFilmedForItsLength) {
  auto filmed =
      "data:text/plain,1.0 tap startPressed%0A1.5 tap startGame%0A7.5 gravity 0 0 1%0A"
      "7.8 gravity 0 0 0%0A42.0 shot results.png%0A42.5 quit%0A";
  PageConsole console =
      browser_.open(page("fresh=1&seed=7&scenario=" + std::string(filmed)), 180s, {});
  ASSERT_EQ(console.endStatus(), 0) << console.shown();
  for (const char* line : {"audioInput dispose", "cameraInput dispose", "videoRecorder dispose"})
    EXPECT_NE(console.find(line), "") << line << console.shown();
  std::string finished = console.find("Recording finished: ");
  ASSERT_NE(finished, "") << console.shown();
  int frames = 0, dropped = 0;
  ASSERT_EQ(std::sscanf(finished.c_str(), "%*s Recording finished: %d frames, %d dropped", &frames,
                        &dropped),
            2)
      << finished;
  EXPECT_EQ(frames + dropped, 35 * 30) << finished;
  auto png = console.shot("results.png");
  ASSERT_TRUE(png);
  EXPECT_TRUE(yellow(Picture(*png).at(60, 840))) << "the video panel's replay button";
  // The film is marked for deletion under its native name, in the data folder.
  PageConsole stored = browser_.open(page("prefs=1"), 60s, {});
  std::string listed;
  for (const auto& line : stored.lines) listed += line + "\n";
  EXPECT_NE(listed.find("borrar\tint\t1\n"), std::string::npos) << listed;
  static const std::regex film(
      R"(borrarRuta\tstring\t/data/recording_\d{4}(_\d\d){5}_\d{3}\.(webm|mp4)\n)");
  EXPECT_TRUE(std::regex_search(listed, film)) << listed;
}

TEST_F(PageTest, AFilmLeftInTheMiddleIsGivenUp) {
  auto left =
      "data:text/plain,1.0 tap startPressed%0A1.5 tap startGame%0A12.0 key back%0A"
      "14.0 quit%0A";
  PageConsole console =
      browser_.open(page("fresh=1&seed=7&scenario=" + std::string(left)), 120s, {});
  ASSERT_EQ(console.endStatus(), 0) << console.shown();
  EXPECT_NE(console.find("Round left while filming: the unfinished video is deleted"), "")
      << console.shown();
  EXPECT_EQ(console.find("Recording finished: "), "");
}

struct BadInput {
  const char* name;
  const char* query;
  const char* logged;  // a line saying what went wrong
  int status;
};

class PageBadInput : public PageTest, public ::testing::WithParamInterface<BadInput> {};

// Input that cannot be used is named in the console and the game goes on with what it has:
// a scenario that cannot be played ends its run as the native one would (status 2), then the
// page is the player's game; a broken configuration leaves the defaults.
TEST_P(PageBadInput, IsNamedAndTheGameGoesOn) {
  const BadInput& bad = GetParam();
  const std::string playerGame = "App events (simulated): app activated";
  bool ended = false, playing = bad.status != 2;
  PageConsole console = browser_.open(page(bad.query), 60s, {}, [&](const std::string& line) {
    ended = ended || line.rfind("run ended with status", 0) == 0;
    playing = playing || line == playerGame;
    return ended && playing;
  });
  ASSERT_TRUE(console.finished) << console.shown();
  EXPECT_NE(console.find(bad.logged), "") << bad.logged;
  EXPECT_EQ(console.endStatus(), bad.status);
}

INSTANTIATE_TEST_SUITE_P(
    Page, PageBadInput,
    ::testing::Values(
        BadInput{"ScenarioNotFound", "scenario=/missing.txt&fresh=1",
                 "frente: the scenario /missing.txt could not be loaded: HTTP status 404", 2},
        BadInput{"MalformedScenario", "scenario=data:text/plain,1.0%20dance&fresh=1",
                 "unknown verb 'dance'", 2},
        BadInput{"MalformedConfiguration",
                 "config=data:application/json,%7B%22servers%22:3%7D&scenario=data:text/"
                 "plain,0.5%20quit&fresh=1",
                 "servers", 0}),
    [](const ::testing::TestParamInfo<BadInput>& param) { return std::string(param.param.name); });

}  // namespace
