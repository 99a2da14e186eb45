// The in-app web view on the real web engine, against pages served on loopback.
#include "platform/web/web_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/headless_backend.h"
#include "platform/core/world.h"
#include "platform/web/web_engine.h"
#include "tests/net/local_servers.h"
#include "tests/support/game_fixture.h"
#include "tests/support/wait_for.h"
#include "tests/web/web_processes.h"

namespace {

using engine::PointerEvent;
using engine::WebView;

// A page of one colour that reports clicks (page coordinates) through the bridge.
constexpr const char* kPage = R"(<!doctype html><html><head><style>
html, body { margin: 0; height: 100%; background: rgb(20, 160, 90); }
#far { position: absolute; top: 3000px; }
</style></head><body><a id="out" href="http://outside.invalid/page">out</a>
<a id="own" href="/second">own</a><div id="far">end</div>
<script>
document.addEventListener('click', e => {
  if (e.target.tagName !== 'A')
    window.webkit.messageHandlers.frente.postMessage('click ' + e.clientX + ' ' + e.clientY);
});
</script></body></html>)";

// A page that tries, unasked, to send the player elsewhere (to any scheme) every few
// milliseconds, and floods the bridge with long messages that would forge log lines.
constexpr const char* kHostilePage = R"html(<!doctype html><html><body style="background:#fff">
<a id="shell" href="ssh://host/x" style="display:block;height:100px">ssh</a>
<a id="two" href="http://outside.invalid/link" style="display:block;height:100px"
   onclick="window.open('http://outside.invalid/window')">two</a>
<script>
const away = ['ssh://host/x', 'smb://host/share', 'tel:123', 'custom:thing',
              'http://outside.invalid/timer'];
let n = 0;
setInterval(() => { location.href = away[n++ % away.length]; }, 5);
for (let i = 0; i < 500; i++)
  window.webkit.messageHandlers.frente.postMessage('m' + i + '\r\nforged line' + 'x'.repeat(3000));
</script></body></html>)html";

struct Events {
  std::vector<std::string> loaded, errors, messages;
};

class WebViewTest : public ::testing::Test {
 protected:
  explicit WebViewTest(int width = 540, int height = 1170)
      : game_(1, width, height), server_([](httplib::Server& s) {
          s.Get("/page", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(kPage, "text/html");
          });
          s.Get("/hostile", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(kHostilePage, "text/html");
          });
          s.Get("/busy", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<body>busy<script>setTimeout(() => { for (;;) {} }, 100)</script>",
                          "text/html");
          });
          s.Get("/second", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<body style='background:#fff'>second</body>", "text/html");
          });
        }) {
    // The screen the run reports is the one it draws, as in the game.
    game_.device().screenWidth = width;
    game_.device().screenHeight = height;
  }

  // A view on the current screen, margins in screen pixels, recording its callbacks.
  WebView& openView(int left, int top, int right, int bottom) {
    auto& object = game_.world().CreateObject("webView");
    auto& view = object.AddComponent<WebView>();
    view.SetMargins(left, top, right, bottom);
    view.Init({[this](const std::string& m) { events_.messages.push_back(m); },
               [this](const std::string& e) { events_.errors.push_back(e); },
               [this](const std::string& u) { events_.loaded.push_back(u); }});
    view.SetVisibility(true);
    return view;
  }

  // Frames until `done` holds; false only when the web engine hangs.
  template <class F>
  bool frameUntil(F done) {
    return frente_test::waitFor(done, [this] { game_.frame(); });
  }

  // The colour the last frame drew at screen pixel (x, y), as 0xRRGGBB.
  uint32_t screenPixel(int x, int y) {
    uint32_t p = 0;
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(game_.canvas().renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    return p & 0xFFFFFFu;
  }

  // A touch at screen pixel (x, y): down, then up at the same place.
  void tapPixel(int x, int y) {
    engine::Vector2 at = game_.canvas().toCanvas(static_cast<float>(x), static_cast<float>(y));
    game_.ui().pointer({PointerEvent::Phase::Down, 0, at, 0});
    game_.ui().pointer({PointerEvent::Phase::Up, 0, at, 0.05});
  }

  frente_test::GameFixture game_;
  // A finger from screen pixel (x, y) moving up by `pixels`; the page's scroll position once it
  // has moved ("" when it never did).
  std::string scrollAfterDragUp(WebView& view, int x, int y, int pixels) {
    auto canvasAt = [this](int px, int py) {
      return game_.canvas().toCanvas(static_cast<float>(px), static_cast<float>(py));
    };
    engine::Vector2 from = canvasAt(x, y), to = canvasAt(x, y - pixels);
    game_.ui().pointer({PointerEvent::Phase::Down, 0, from, 0});
    game_.ui().pointer({PointerEvent::Phase::Move, 0, to, 0.1});
    game_.ui().pointer({PointerEvent::Phase::Up, 0, to, 0.2});
    std::string scrolled;
    bool moved = frameUntil([&] {
      view.EvaluateJavaScript("window.scrollY", [&](bool, const std::string& r) { scrolled = r; });
      game_.frame();
      return !scrolled.empty() && scrolled != "0";
    });
    return moved ? scrolled : "";
  }

  nettest::LocalHttpServer server_;
  Events events_;
};

TEST_F(WebViewTest, PaintsThePageInItsRectangleAndTalksBackThroughTheBridge) {
  WebView& view = openView(0, 100, 0, 200);
  view.Load(server_.url("/page"));
  ASSERT_TRUE(frameUntil([&] { return !events_.loaded.empty(); }));
  EXPECT_EQ(events_.loaded, std::vector<std::string>{server_.url("/page")});
  EXPECT_TRUE(events_.errors.empty());

  game_.frame();
  EXPECT_EQ(screenPixel(270, 500), 0x14A05Au) << "the page inside the margins";
  EXPECT_NE(screenPixel(270, 50), 0x14A05Au) << "the game above the top margin";
  EXPECT_NE(screenPixel(270, 1100), 0x14A05Au) << "the game below the bottom margin";

  view.EvaluateJavaScript(std::string("window.webkit.messageHandlers.") +
                          engine::WebEngine::kBridge + ".postMessage('ua=' + navigator.userAgent)");
  std::string result;
  view.EvaluateJavaScript(
      "6 * 7", [&](bool ok, const std::string& r) { result = (ok ? "ok " : "failed ") + r; });
  ASSERT_TRUE(frameUntil([&] { return !events_.messages.empty() && !result.empty(); }));
  EXPECT_EQ(events_.messages[0].rfind("ua=Mozilla/5.0", 0), 0u) << events_.messages[0];
  EXPECT_EQ(result, "ok 42");
}

TEST_F(WebViewTest, TapsReachThePageAtPageCoordinatesAndDragsScrollIt) {
  WebView& view = openView(40, 100, 0, 0);
  view.Load(server_.url("/page"));
  ASSERT_TRUE(frameUntil([&] { return !events_.loaded.empty(); }));
  game_.frame();

  tapPixel(240, 400);
  ASSERT_TRUE(frameUntil([&] { return !events_.messages.empty(); }));
  EXPECT_EQ(events_.messages[0], "click 200 300");

  // A finger moving up by 300 pixels shows the page further down; a drag is no click.
  EXPECT_GT(std::stoi(scrollAfterDragUp(view, 240, 900, 300)), 0);
  EXPECT_EQ(events_.messages.size(), 1u);
}

// Screens larger than the reference: pages are laid out as on the reference screen, at a whole
// scale (a fractional one leaves lines between WebKit's tiles), and painted at full resolution;
// taps and drags land where they would on the reference screen.
struct LargeScreen {
  int width, height;
  const char* layout;  // innerWidth innerHeight devicePixelRatio
};

class WebViewOnALargeScreen : public WebViewTest, public testing::WithParamInterface<LargeScreen> {
 protected:
  WebViewOnALargeScreen() : WebViewTest(GetParam().width, GetParam().height) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, WebViewOnALargeScreen,
                         testing::Values(LargeScreen{1080, 2340, "500 1070 2"},
                                         LargeScreen{1080, 1920, "500 860 2"}));

TEST_P(WebViewOnALargeScreen, PagesAreLaidOutInGameUnitsAndPaintedAtFullSize) {
  WebView& view = openView(80, 200, 0, 0);
  view.Load(server_.url("/page"));
  ASSERT_TRUE(frameUntil([&] { return !events_.loaded.empty(); }));
  std::string layout;
  view.EvaluateJavaScript("innerWidth + ' ' + innerHeight + ' ' + devicePixelRatio",
                          [&](bool, const std::string& r) { layout = r; });
  ASSERT_TRUE(frameUntil([&] { return !layout.empty(); }));
  EXPECT_EQ(layout, GetParam().layout);
  game_.frame();
  EXPECT_EQ(screenPixel(GetParam().width - 1, GetParam().height - 1), 0x14A05Au)
      << "the page reaches the screen's corner";

  tapPixel(480, 800);
  ASSERT_TRUE(frameUntil([&] { return !events_.messages.empty(); }));
  EXPECT_EQ(events_.messages[0], "click 200 300");

  // A finger moving up by 600 pixels moves the page by as much: 300 CSS pixels.
  EXPECT_EQ(scrollAfterDragUp(view, 480, 1600, 600), "300");
}

TEST_F(WebViewTest, LinksToOtherOriginsOpenOutsideWhenTappedAndOwnLinksStay) {
  std::vector<std::string> outside;
  game_.web().settings().openOutside = [&](const std::string& url) { outside.push_back(url); };
  WebView& view = openView(0, 0, 0, 0);
  view.Load(server_.url("/page"));
  ASSERT_TRUE(frameUntil([&] { return !events_.loaded.empty(); }));

  // A script's click is no player's tap.
  view.EvaluateJavaScript("document.getElementById('out').click()");
  for (int i = 0; i < 20; ++i) game_.frame();
  EXPECT_TRUE(outside.empty());
  // The player taps the link once the page shows it.
  ASSERT_TRUE(frameUntil([&] { return view.page()->frameCount() > 0; }));
  tapPixel(6, 6);
  ASSERT_TRUE(frameUntil([&] { return !outside.empty(); }));
  EXPECT_EQ(outside, std::vector<std::string>{"http://outside.invalid/page"});
  EXPECT_EQ(events_.loaded.size(), 1u) << "the view stays on its page";

  view.EvaluateJavaScript("document.getElementById('own').click()");
  ASSERT_TRUE(frameUntil([&] { return events_.loaded.size() == 2; }));
  EXPECT_EQ(events_.loaded[1], server_.url("/second"));
  EXPECT_EQ(outside.size(), 1u);
}

TEST_F(WebViewTest, AHostilePageOpensNothingByItselfAndCannotFloodTheLog) {
  std::vector<std::string> outside;
  game_.web().settings().openOutside = [&](const std::string& url) { outside.push_back(url); };
  WebView& view = openView(0, 0, 0, 0);
  view.Load(server_.url("/hostile"));
  ASSERT_TRUE(frameUntil([&] { return !events_.messages.empty(); }));
  auto refusals = [&] {
    return std::count_if(game_.log().lines().begin(), game_.log().lines().end(),
                         [](const std::string& l) { return l.find("refused") != l.npos; });
  };
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < until) game_.frame();
  EXPECT_TRUE(outside.empty()) << outside.front();
  EXPECT_EQ(refusals(), 1) << "one line for the page, however often it tries";
  EXPECT_LE(events_.messages.size(), 20u) << "a burst, then a few a second";
  for (const std::string& m : events_.messages) {
    EXPECT_EQ(m.find_first_of("\r\n"), std::string::npos) << m;
    EXPECT_LE(m.size(), 1100u);
    EXPECT_NE(m.find("\\r\\nforged line"), std::string::npos) << "escaped, not dropped";
  }

  // A tap on a link to a scheme that is no web, mail or store address opens nothing either;
  // a tap on one that opens a window and follows its link hands out one address only.
  tapPixel(20, 50);
  for (int i = 0; i < 20; ++i) game_.frame();
  EXPECT_TRUE(outside.empty());
  tapPixel(20, 150);
  ASSERT_TRUE(frameUntil([&] { return !outside.empty(); }));
  for (int i = 0; i < 20; ++i) game_.frame();
  EXPECT_EQ(outside.size(), 1u);
  EXPECT_EQ(outside[0].rfind("http://outside.invalid/", 0), 0u) << outside[0];
  EXPECT_EQ(refusals(), 1);
}

// Pages that fail: each ends with a log line or an error callback, a view that closes normally
// and frames that go on.
TEST_F(WebViewTest, FailedLoadsReportAnErrorAndTheViewStillCloses) {
  nettest::RefusingPort refused;
  nettest::RawTcpServer silent([](int, const std::string&) { return false; });
  game_.web().settings().settleSeconds = 1;

  WebView& refusedView = openView(0, 0, 0, 0);
  refusedView.Load(refused.url("/page"));
  ASSERT_TRUE(frameUntil([&] { return !events_.errors.empty(); }));
  EXPECT_NE(events_.errors[0].find(refused.url("/page")), std::string::npos) << events_.errors[0];
  EXPECT_TRUE(events_.loaded.empty());

  WebView& silentView = openView(0, 0, 0, 0);
  silentView.Load(silent.url("/never"));
  game_.frame();  // waits at most the bound for the page, then gives up on it
  EXPECT_EQ(
      game_.log().count("web view: no painted page after 1.000000 s: " + silent.url("/never")), 1u);
  game_.frame();
  game_.frame();
  EXPECT_TRUE(events_.loaded.empty());

  game_.world().Destroy(refusedView.gameObject());
  game_.world().Destroy(silentView.gameObject());
  game_.frame();
  EXPECT_EQ(game_.web().openPages(), 0u);
}

TEST_F(WebViewTest, AnEngineThatCannotStartLeavesAnEmptyViewThatCloses) {
  // The data folder for the engine is a file: nothing can be created under it.
  std::ofstream(game_.data() / "blocked") << "x";
  game_.web().settings().dataFolder = game_.data() / "blocked" / "web";
  WebView& view = openView(0, 0, 0, 0);
  view.background = engine::Color::hex(0x22264B);
  view.Load(server_.url("/page"));
  game_.frame();
  EXPECT_FALSE(game_.web().started());
  ASSERT_EQ(events_.errors.size(), 1u);
  EXPECT_EQ(events_.errors[0], "the web engine is not running (" + server_.url("/page") + ")");
  EXPECT_EQ(game_.log().lines().front().rfind("web view: the web engine could not start: ", 0), 0u);
  EXPECT_EQ(screenPixel(270, 500), 0x22264Bu) << "the view's background where the page would be";
  game_.world().Destroy(view.gameObject());
  game_.frame();
}

TEST_F(WebViewTest, TheEngineWritesOnlyInTheGameFoldersAndItsProcessesEndWithTheView) {
  const char* home = std::getenv("HOME");
  std::string realHome = home ? home : "";
  // What the engine would make under the real home. Another program on this machine (a window's
  // GL driver) may have made one already; only what appears during the test counts.
  std::vector<std::string> absent;
  for (const char* under : {"/.local/share/wpe", "/.cache/wpe", "/.cache/mesa_shader_cache"})
    if (!std::filesystem::exists(realHome + under)) absent.push_back(realHome + under);
  WebView& view = openView(0, 0, 0, 0);
  view.Load(server_.url("/page"));
  ASSERT_TRUE(frameUntil([&] { return !events_.loaded.empty(); }));
  EXPECT_FALSE(webtest::webProcesses().empty());
  EXPECT_EQ(std::getenv("HOME"), (game_.data() / "web").string())
      << "the engine's processes are started with the game's folders as HOME";

  game_.world().Destroy(view.gameObject());
  EXPECT_TRUE(frameUntil([] { return webtest::webProcesses().empty(); }));
  EXPECT_TRUE(std::filesystem::exists(game_.data() / "cache"));
  for (const std::string& folder : absent) EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

TEST_F(WebViewTest, APageWhoseScriptNeverYieldsEndsWithItsView) {
  WebView& view = openView(0, 0, 0, 0);
  view.Load(server_.url("/busy"));
  ASSERT_TRUE(frameUntil([&] { return !events_.loaded.empty(); }));
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < until) game_.frame();
  ASSERT_FALSE(webtest::webProcesses().empty());
  game_.world().Destroy(view.gameObject());
  // At once, not after the web engine's own watchdog gives up on the busy process (10 s).
  EXPECT_TRUE(frente_test::waitFor([] { return webtest::webProcesses().empty(); },
                                   [this] { game_.frame(); }, std::chrono::seconds(5)));
}

TEST(WebEngineEnvironment, TheGameFoldersAreLentOnlyWhileTheEngineRuns) {
  const char* before = std::getenv("HOME");
  std::string home = before ? before : "";
  frente_test::TempFolder data;
  {
    engine::WebEngine web({data.path() / "web", data.path() / "cache", {}, {}, true, 5.0, {}});
    auto page = web.openPage(10, 10, {});
    EXPECT_EQ(std::getenv("HOME"), (data.path() / "web").string());
  }
  EXPECT_EQ(std::getenv("HOME") ? std::getenv("HOME") : "", home);
}

}  // namespace
