// House ads on screen: the real adapter with its panels, the real web view and the maker's pages
// served on loopback.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/ad_settings.h"
#include "ads/publi_controller.h"
#include "house/zel_analitica_controller.h"
#include "house/zel_nuestra_controller.h"
#include "platform/device/back_key.h"
#include "platform/net/json_reader.h"
#include "platform/web/web_engine.h"
#include "platform/web/web_view.h"
#include "screens/screens.h"
#include "tests/ads/ads_fixture.h"
#include "tests/net/local_servers.h"
#include "tests/support/wait_for.h"

namespace {

using frente::PubliController;
using frente::ZelNuestraController;

const std::filesystem::path kPages =
    std::filesystem::path(FRENTE_SOURCE_DIR) / "tools/maker-server/pages";

// The maker's pages on loopback. A base of the fixture, so the server outlives the game's web
// engine, whose open connections it would otherwise wait for.
struct ServidorDePaginas {
  // The mount maps "/" to the pages folder, so "/publi/htmls/defaultInterAndroid.html" is read
  // from publi/htmls below it.
  nettest::LocalHttpServer server_{
      [](httplib::Server& s) { s.set_mount_point("/", kPages.string()); }};
};

// Bases are built in the order listed and destroyed in reverse. ServidorDePaginas must stay first:
// after a swap the server would be destroyed while the game's web engine still had connections
// open to it.
class NuestraTest : protected ServidorDePaginas, public frente_test::AdsTest {
 protected:
  // The order matters. The settings name the loopback server before the adapter is fetched and
  // started, and country and language are set only after the start, which would otherwise
  // overwrite them. The subscriptions come last, so the notices a test sees are those of its own
  // calls.
  NuestraTest() {
    frente::AdSettings settings;
    settings.servers.webServer = server_.url("");
    frente::AdSettings::set(settings);
    frente::ZelAnaliticaController::IDApp = 7;
    frente::ZelAnaliticaController::Version = "1.4";
    frente::ZelAnaliticaController::id_telefono = "c0ffee";
    nuestra_ = &adaptador<ZelNuestraController>("ZelNuestraController");
    arrancar();
    configurar();
    // After the controller's start, which reads them from the device.
    PubliController::pais = "ES";
    PubliController::idioma = "es";
    subs_.push_back(publi().OnInterstitialOpened.subscribe(
        [this](PubliController*, const frente::InterstitialEventArgs&) {
          avisos_.push_back("abierto");
        }));
    subs_.push_back(publi().OnInterstitialClosed.subscribe(
        [this](PubliController*, const frente::InterstitialEventArgs&) {
          avisos_.push_back("cerrado");
        }));
    subs_.push_back(publi().DarRecompensaIncentivado.subscribe(
        [this](PubliController*, const frente::IncentivadoEventArgs&) {
          avisos_.push_back("premio");
        }));
    subs_.push_back(publi().OnIncentivadoCargado.subscribe(
        [this](PubliController*, const frente::IncentivadoEventArgs&) {
          avisos_.push_back("cargado");
        }));
  }

  ZelNuestraController& nuestra() { return *nuestra_; }

  // Frames until the web engine has answered with a line that starts with `inicio`.
  bool hasta(const std::string& inicio) {
    // The condition only reads the log; the frames run by the second function are what let the
    // page's answers arrive. Callers assert the result, since a page that never answers gives
    // false.
    return frente_test::waitFor([&] { return !lineas(inicio).empty(); }, [&] { game.frame(); });
  }

  // Not owned: it points at the adapter that the game's world holds.
  ZelNuestraController* nuestra_ = nullptr;
  // Notices of all four events in one list, in order of arrival, so a test can check their order
  // across kinds as well as their number.
  std::vector<std::string> avisos_;
  // Declared after avisos_, so the subscriptions are destroyed before the list their callbacks
  // write to.
  std::vector<engine::Subscription> subs_;
};

TEST_F(NuestraTest, ADefaultInterstitialShowsItsPageAndClosesWithItsButton) {
  // No campaigns have been loaded here, so the default creative is shown, with
  // "CampanyaPorDefecto" as its campaign and -1 as the app it leads to.
  nuestra().mostrarInterstitial(0);
  std::string page = server_.url(
      "/publi/htmls/defaultInterAndroid.html?enviar_eventos=true&app_origen=7&version_app=1.4"
      "&app_destino=-1&id_ubicacion=PorDefecto-Interstitial-720x1080px-1&id_recurso=interPorDefecto"
      "&id_campanya=CampanyaPorDefecto&idioma=es&pais=ES&plataforma=Android&id_dispositivo=c0ffee");
  // The address is logged and the opened notice raised inside the call, before any frame has run
  // and before the page has loaded.
  EXPECT_TRUE(logged("aaa ZelNuestraController-365: " + page));
  EXPECT_EQ(avisos_, std::vector<std::string>{"abierto"});
  ASSERT_NE(nuestra().webViewInter, nullptr);
  EXPECT_EQ(nuestra().webViewInter->gameObject().parent()->name(), "paginas");
  EXPECT_TRUE(nuestra().botonCerrarInterstitial->activeSelf());

  // Loading and the page's own message come back from the web engine later, so both have to be
  // waited for with frames.
  ASSERT_TRUE(hasta("aaa ZelNuestraController-387: CallOnLoaded["));
  EXPECT_TRUE(logged("aaa ZelNuestraController-387: CallOnLoaded[" + page + "]"));
  ASSERT_TRUE(hasta("aaa ZelNuestraController-373: CallFromJS[ua="));
  EXPECT_EQ(lineas("aaa ZelNuestraController-373: CallFromJS[ua=Mozilla/5.0").size(), 1u);

  ASSERT_TRUE(game.tap("botonCerrarInterstitial"));
  game.frame();
  EXPECT_EQ(avisos_, (std::vector<std::string>{"abierto", "cerrado"}));
  EXPECT_EQ(nuestra().webViewInter, nullptr);
  EXPECT_FALSE(nuestra().botonCerrarInterstitial->activeSelf());
  // The null pointer above shows only that the controller let go of the view; this shows that the
  // engine has closed the page too.
  EXPECT_EQ(game.web().openPages(), 0u);
}

TEST_F(NuestraTest, PagesOverPagesCloseTheOldOneWithItsNoticeFirst) {
  nuestra().mostrarInterstitial(0);
  nuestra().mostrarInterstitial(0);
  // The first call gives "abierto". The second adds its own "abierto" and then "cerrado" for the
  // page it replaces.
  EXPECT_EQ(avisos_, (std::vector<std::string>{"abierto", "abierto", "cerrado"}));
  nuestra().mostrarURL(server_.url("/vep/htmls/quillow_gdpr.html"));
  EXPECT_EQ(avisos_.back(), "cerrado") << "the policy page takes the interstitial view";
  EXPECT_EQ(avisos_.size(), 4u) << "opening a page by address raises no opened notice";
  // This closes the policy page. Three pages have been shown by now, giving three closed notices
  // but only two opened ones, hence five in all.
  nuestra().clickCerrarInter();
  EXPECT_EQ(avisos_.size(), 5u);
  EXPECT_EQ(avisos_.back(), "cerrado");
}

TEST_F(NuestraTest, ARewardedPageStaysLockedForFifteenSecondsThenPaysOnce) {
  nuestra().cargarIncentivado();
  EXPECT_EQ(avisos_, std::vector<std::string>{"cargado"}) << "always ready, at once";
  nuestra().mostrarIncentivado(0);
  // The deadline is fixed when the page opens, as the current second plus 15, and is written to
  // the log.
  EXPECT_TRUE(logged("aaa: empezando=> " + std::to_string(ahora + 15)));
  ASSERT_NE(nuestra().webViewIncentivado, nullptr);
  EXPECT_TRUE(nuestra().contador->activeSelf());

  engine::BackKey::pressed().invoke();  // during the lock the back key leaves it open
  game.frame();
  // The test moves the clock itself, so every later moment is counted from the opening second.
  const int64_t abierta = ahora;
  // Whole seconds: the lock holds through second 15 and ends as second 16 begins.
  for (int segundos : {10, 15}) {
    ahora = abierta + segundos;
    game.frame();
    // The tap reaches the button even during the lock. What must hold is that the controller
    // ignores it: the page stays, the counter stays and no reward is added to the "cargado"
    // notice.
    EXPECT_TRUE(game.tap("botonCerrarIncentivado"));
    game.frame();
    EXPECT_NE(nuestra().webViewIncentivado, nullptr) << segundos << " s";
    EXPECT_EQ(avisos_.size(), 1u) << segundos << " s";
    EXPECT_TRUE(nuestra().contador->activeSelf()) << segundos << " s";
  }
  EXPECT_FALSE(logged("aaa: TIEMPO!!!! "));

  ahora = abierta + 16;
  // The end of the lock is noticed in a frame, not when the clock moves, so this frame has to run
  // before the tap that earns the reward.
  game.frame();
  EXPECT_TRUE(logged("aaa: TIEMPO!!!! "));
  EXPECT_FALSE(nuestra().contador->activeSelf());
  EXPECT_TRUE(game.tap("botonCerrarIncentivado"));
  game.frame();
  EXPECT_EQ(avisos_, (std::vector<std::string>{"cargado", "premio"}));
  EXPECT_EQ(nuestra().webViewIncentivado, nullptr);
  // The page is already gone, and closing again must not pay a second time.
  nuestra().clickCerrarIncentivado();
  EXPECT_EQ(avisos_.size(), 2u) << "no page, no second reward";
}

TEST_F(NuestraTest, TheBackKeyClosesWhatIsOpenAndNothingElse) {
  engine::BackKey::pressed().invoke();
  game.frame();
  EXPECT_TRUE(avisos_.empty()) << "nothing open: no notices";

  nuestra().mostrarIncentivado(0);
  // One second past the 15 of the lock. The frames that follow let the controller see it before
  // the key is pressed.
  ahora += 16;
  game.frame();
  game.frame();
  engine::BackKey::pressed().invoke();
  game.frame();
  // Only the reward is announced: closing a rewarded page raises no "cerrado", and there is no
  // "cargado" because this test shows the page without loading it first.
  EXPECT_EQ(avisos_, std::vector<std::string>{"premio"});
}

TEST_F(NuestraTest, ABannerBeforeTheCampaignsArriveIsTheDefaultPageAlongTheBottom) {
  nuestra().mostrarBanner(0);
  ASSERT_NE(nuestra().webViewBanner, nullptr);
  // The rectangle is asked for a given screen size, so the result does not depend on the window
  // the test runs in.
  SDL_Rect r = nuestra().webViewBanner->pixelRect(540, 1170);
  EXPECT_EQ(r.y, 1088);  // trunc(1170 * 0.93)
  std::string page = server_.url(
      "/publi/htmls/defaultBannerAndroid.html?enviar_eventos=true&app_origen=7&version_app=1.4"
      "&app_destino=-1&id_ubicacion=PorDefecto-Banner-728x90px-1&id_recurso=bannerDefecto"
      "&id_campanya=defecto&idioma=es&pais=ES&plataforma=Android&id_dispositivo=c0ffee");
  ASSERT_TRUE(hasta("aaa ZelNuestraController-207: CallOnLoaded["));
  EXPECT_TRUE(logged("aaa ZelNuestraController-207: CallOnLoaded[" + page + "]"));

  // The old view can still be read through this pointer after the second call, because replacing a
  // banner switches its object off and does not destroy it.
  engine::WebView* primero = nuestra().webViewBanner;
  nuestra().mostrarBanner(0);
  EXPECT_FALSE(primero->gameObject().activeSelf()) << "the old banner stays, switched off";
  nuestra().ocultarBanner();
  // Hiding keeps the view and its pointer, unlike closing an interstitial, which sets its pointer
  // to null.
  EXPECT_FALSE(nuestra().webViewBanner->visible());
}

TEST_F(NuestraTest, ACampaignCreativeCarriesItsContextAndAFailedPageCanStillBeClosed) {
  // The id "r&1", the campaign "camp 1" and the address with a query of its own each test one part
  // of the encoding. The port refuses connections, so the load fails with an error the page view
  // can report.
  nuestra().campanyas = ZelNuestraController::GetCampanyasFromJson(engine::JsonNode::parse(
      R"([{"_id": "camp 1", "id_app": 12, "recursos": [{"id": "r&1", "tipo": "Interstitial",
          "url": ")" +
      nettest::RefusingPort().url("/a page?x=1") + R"("}]}])"));
  nuestra().mostrarInterstitial(0);
  std::vector<std::string> lines = lineas("aaa ZelNuestraController-357: ");
  ASSERT_EQ(lines.size(), 1u);
  // The address already has "?x=1", so the context joins it with "&". App, creative and campaign
  // come from the reply, while the placement keeps its default name. The "&" in "r&1" becomes %26
  // and so cannot start a new parameter.
  EXPECT_NE(lines[0].find("/a page?x=1&enviar_eventos=true&app_origen=7&version_app=1.4"
                          "&app_destino=12&id_ubicacion=PorDefecto-Interstitial-720x1080px-1"
                          "&id_recurso=r%261&id_campanya=camp%201&idioma=es"),
            std::string::npos)
      << lines[0];
  ASSERT_TRUE(hasta("aaa ZelNuestraController-379:2 CallOnError["));
  std::vector<std::string> errors = lineas("aaa ZelNuestraController-379:2 CallOnError[");
  ASSERT_EQ(errors.size(), 1u);
  // The line logged on opening still has the plain space in "/a page"; the space is encoded only
  // for the load.
  EXPECT_NE(errors[0].find("/a%20page?x=1"), std::string::npos) << "spaces load as %20";
  nuestra().clickCerrarInter();
  // A failed page still counts as open, so its closed notice goes out and a game waiting for it
  // can go on.
  EXPECT_EQ(avisos_.back(), "cerrado");
}

TEST(NuestraGeometry, CloseButtonsSitInTheTopStripOfEveryScreen) {
  struct Case {
    int w, h;
    // In both cases the vertical offset is half the side, cut to a whole number: 120 gives -60 and
    // 73 gives -36.
    ZelNuestraController::GeometriaCierre g;
  } cases[] = {
      {1080, 1920, {120, 952, -60, 60, -60, 32}},
      {540, 1170, {73, 462, -36, 36, -36, 19}},
  };
  for (const Case& c : cases) {
    auto g = ZelNuestraController::geometriaCierre(c.w, c.h);
    // Tying the fields compares all six at once, in the same order on both sides.
    EXPECT_EQ(
        std::tie(g.lado, g.interX, g.interY, g.incentivadoX, g.incentivadoY, g.fuenteContador),
        std::tie(c.g.lado, c.g.interX, c.g.interY, c.g.incentivadoX, c.g.incentivadoY,
                 c.g.fuenteContador))
        << c.w << "x" << c.h;
  }
}

}  // namespace
