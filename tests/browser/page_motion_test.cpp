// The page's tilt: the browser's devicemotion events, here dispatched into the page by the page
// that frames it (same origin), as a phone's sensor would send them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/net/local_servers.h"
#include "tests/support/headless_chromium.h"
#include "tests/support/temp_folder.h"

namespace {

using frente_test::HeadlessChromium;
using frente_test::PageConsole;
using namespace std::chrono_literals;

const std::filesystem::path kPage = FRENTE_WEB_PAGE;

// The game in a frame, and `script` run in the framing page with `game` as the game's window.
std::string framing(const std::string& query, const std::string& script) {
  return "<!doctype html><body style=\"margin:0\"><iframe id=\"game\" src=\"/index.html?" + query +
         "\" style=\"border:0;width:540px;height:1170px\"></iframe><script>"
         "var frame = document.getElementById('game');"
         "function withGame(f) { setInterval(function () {"
         "  var game = frame.contentWindow; if (game && game.DeviceMotionEvent) f(game); }, 5); }" +
         script + "</script>";
}

class PageMotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kPage / "index.html"))
        << "no page in " << kPage << ": build it with scripts/build web";
  }

  std::string frame_;
  frente_test::TempFolder profile_;
  HeadlessChromium browser_{profile_.path()};
  nettest::LocalHttpServer server_{[this](httplib::Server& s) {
    s.set_mount_point("/", kPage.string());
    s.Get("/framed.html", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(frame_, "text/html");
    });
  }};
};

struct Tilt {
  const char* name;
  double z;            // accelerationIncludingGravity.z, m/s^2
  const char* answer;  // what the round logs
  const char* never;   // and never
};

class PageTilt : public PageMotionTest, public ::testing::WithParamInterface<Tilt> {};

// The browser reports what holds the phone up: screen to the floor reads z = -9.8 and is a
// guessed word; screen to the ceiling, +9.8, a passed one.
TEST_P(PageTilt, TheBrowsersGravityAnswersTheRound) {
  const Tilt& tilt = GetParam();
  frame_ = framing(
      "scenario=data:text/plain,1.0%20tap%20startPressed%0A1.5%20tap%20startGame%0A"
      "20.0%20quit%0A&fresh=1",
      "withGame(function (game) { game.dispatchEvent(new game.DeviceMotionEvent('devicemotion', "
      "{accelerationIncludingGravity: {x: 0.3, y: 0.5, z: " +
          std::to_string(tilt.z) + "}, interval: 16})); });");
  PageConsole console = browser_.open(server_.url("/framed.html"), 120s, {});
  ASSERT_TRUE(console.finished) << console.shown();
  EXPECT_EQ(console.endStatus(), 0);
  EXPECT_NE(console.find("Motion sensor: the browser reports the phone's tilt"), "");
  bool answered = false, wrong = false;
  for (const auto& line : console.lines) {
    answered = answered || line.ends_with(std::string(" ") + tilt.answer);
    wrong = wrong || line.ends_with(std::string(" ") + tilt.never);
  }
  EXPECT_TRUE(answered) << console.shown();
  EXPECT_FALSE(wrong) << console.shown();
}

INSTANTIATE_TEST_SUITE_P(Page, PageTilt,
                         ::testing::Values(Tilt{"ScreenToTheFloor", -9.7, "Down", "Up"},
                                           Tilt{"ScreenToTheCeiling", 9.7, "Up", "Down"}),
                         [](const ::testing::TestParamInfo<Tilt>& param) {
                           return std::string(param.param.name);
                         });

// Where the browser asks the player first (iOS), a refusal is named, the player is told, and
// the game goes on.
TEST_F(PageMotionTest, ARefusedSensorIsNamedAndShown) {
  frame_ = framing("fresh=1",
                   "var tapped = false;"
                   "withGame(function (game) {"
                   "  if (!tapped && game.Module && game.Module.calledRun) {"
                   "    tapped = true;"
                   "    game.DeviceMotionEvent.requestPermission = function () {"
                   "      return Promise.resolve('denied'); };"
                   "    game.document.getElementById('start').click();"
                   "    setTimeout(function () { console.log('notice: ' +"
                   "      game.document.getElementById('notice').textContent); }, 200);"
                   "  }"
                   "});");
  PageConsole console =
      browser_.open(server_.url("/framed.html"), 60s, {},
                    [](const std::string& line) { return line.rfind("notice: ", 0) == 0; });
  ASSERT_TRUE(console.finished) << console.shown();
  EXPECT_NE(console.find("frente: no motion sensor (the permission was denied): tilting does "
                         "nothing, swipes still answer"),
            "")
      << console.shown();
  EXPECT_EQ(console.find("notice: "), "notice: No motion sensor: swipe to answer");
}

}  // namespace
