// The consent popup as the start-up screen builds it: the EU test, the policy links of the
// adapters, the answers and the Spanish texts; the menu's ad-settings button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/publi_controller.h"
#include "ads/zel_controlador_red.h"
#include "house/gdpr_button.h"
#include "house/zel_analitica_controller.h"
#include "house/zel_gdpr_popup.h"
#include "keys/stored_settings.h"
#include "platform/core/utf8.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/text.h"
#include "screens/screens.h"
#include "tests/support/game_fixture.h"

namespace frente_test {
namespace {

using frente::ZelAnaliticaController;
using frente::ZelGDPRPopup;

// An adapter that only has what the popup reads.
class RedConPolitica : public frente::ZelControladorRedParent {
 public:
  RedConPolitica(std::string nombre, std::string link) {
    nombrePublico = std::move(nombre);
    linkPoliticas = std::move(link);
  }
  void inicializar(frente::PubliController*) override {}
  void mostrarBanner(int) override {}
  void ocultarBanner() override {}
  void mostrarInterstitial(int) override {}
  void cargarIncentivado() override {}
  bool isIncentivadoListo(int) override { return false; }
  void mostrarIncentivado(int) override {}
};

class ConsentPopupTest : public testing::Test {
 protected:
  // A device in `pais` with that system language, four adapters and the popup, started.
  void arrancar(const std::string& pais, const std::string& idiomaSistema = "English") {
    // Set by hand, since no analytics object is created here to fill it from the device.
    ZelAnaliticaController::pais = pais;
    game.device().systemLanguage = idiomaSistema;
    frente::buildConsentPopup(game.world());
    auto& publi =
        game.world().CreateObject("PubliController").AddComponent<frente::PubliController>();
    const std::pair<const char*, const char*> redes[] = {
        {"Google Admob", "http://web.example/vep/htmls/admob_gdpr.html"},
        {"Facebook Audience Network", "http://web.example/vep/htmls/facebook_gdpr.html"},
        {"Quillow", "http://web.example/vep/htmls/quillow_gdpr.html"},
        {"Vantor Ads", "http://web.example/vep/htmls/vantor_gdpr.html"}};
    // The place in controladoresRedes gives a link its number, so the third adapter gets
    // linkPoliticas2.
    for (const auto& [nombre, link] : redes) {
      engine::GameObject& objeto = game.world().CreateObject(nombre);
      objeto.AddComponent<RedConPolitica>(nombre, link);
      publi.controladoresRedes.push_back(&objeto);
    }
    // The popup sets esta when it starts, so a frame has to run before mostrarURL can be replaced.
    // From then on a tap on a link records its address instead of opening a page.
    game.frame();
    ASSERT_NE(ZelGDPRPopup::esta, nullptr);
    ZelGDPRPopup::esta->mostrarURL = [this](const std::string& url) { abiertas.push_back(url); };
  }

  bool mostrado() { return game.world().findActive("panelGDPR") != nullptr; }
  // Takes the object's own Text, or else the first one found among its direct children, where a
  // button may have its label. A missing object or text gives a bracketed word instead of a crash,
  // so a failed comparison says which of the two it was.
  std::string texto(const char* nombre) {
    engine::GameObject* o = game.world().findActive(nombre);
    if (!o) return "(hidden)";
    engine::Text* t = o->GetComponent<engine::Text>();
    for (size_t i = 0; !t && i < o->children().size(); ++i)
      t = o->children()[i]->GetComponent<engine::Text>();
    return t ? t->text : "(no text)";
  }

  GameFixture game;
  std::vector<std::string> abiertas;
};

TEST_F(ConsentPopupTest, TheEuListIsTestedAsWrittenOnTheUpperCasedCountry) {
  // The list has its own codes: Greece is in as EL and out as GR, the United Kingdom in as UK and
  // out as GB. An empty country counts as inside, so a device that gives none is asked; 00, which
  // pais holds after a failed data step, counts as outside.
  const std::pair<const char*, bool> cases[] = {
      {"ES", true},  {"es", true},  {"EL", true},  {"UK", true},  {"IO", true},  {"", true},
      {"US", false}, {"GR", false}, {"GB", false}, {"IE", false}, {"00", false},
  };
  for (const auto& [pais, dentro] : cases) {
    ZelAnaliticaController::pais = pais;
    EXPECT_EQ(ZelGDPRPopup::isEurope(), dentro) << '"' << pais << '"';
  }
}

TEST_F(ConsentPopupTest, SpainWithNoAnswerShowsTheSpanishPopupAndAnAnswerIsKeptAtOnce) {
  arrancar("ES", "Spanish");
  EXPECT_FALSE(mostrado());
  ZelGDPRPopup::inicializarPopup();
  ASSERT_TRUE(mostrado());
  EXPECT_EQ(game.log().count("YOQUESE: EU"), 1u);
  EXPECT_EQ(game.log().count("YOQUESE: ESPANA"), 1u);
  EXPECT_EQ(game.log().count("aaa: ZelGDPRPopup:39: inicializarPopup() país->ES"), 1u);
  // Counted in characters and not in bytes, so an accented letter counts once though UTF-8 gives
  // it two bytes.
  EXPECT_EQ(engine::utf8::count(texto("texto_general")), 532u);
  EXPECT_EQ(texto("pregunta"), "¿Continuar viendo anuncios relevantes para ti?");
  EXPECT_EQ(texto("aceptar"), "Aceptar");
  EXPECT_EQ(texto("rechazar"), "Rechazar");

  // Each answer is on disk the moment it is given.
  auto enDisco = [this] {
    return engine::PrefsStore(game.data() / "settings.db", engine::PrefsStore::Access::ReadOnly)
        .GetInt("GDPR_Aceptado", 0);
  };
  ASSERT_TRUE(game.tap("aceptar"));
  EXPECT_FALSE(mostrado());
  EXPECT_EQ(frente::keys::GDPR_Aceptado.get(), 1);
  EXPECT_EQ(enDisco(), 1);

  // This call opens the panel even with an answer stored, which inicializarPopup takes as a reason
  // to leave it closed.
  ZelGDPRPopup::esta->mostrarPopupGDPR();
  ASSERT_TRUE(game.tap("rechazar"));
  EXPECT_EQ(frente::keys::GDPR_Aceptado.get(), 2);
  EXPECT_EQ(enDisco(), 2);
}

TEST_F(ConsentPopupTest, EveryAdapterGetsALabelledLinkThatOpensItsPolicyPage) {
  arrancar("DE");
  ZelGDPRPopup::inicializarPopup();
  ASSERT_TRUE(mostrado());
  // The suffix is added to the public name whatever that is, so a name that already ends in Ads
  // has the word twice.
  EXPECT_EQ(texto("linkPoliticas0"), "Google Admob Ads Policy");
  EXPECT_EQ(texto("linkPoliticas1"), "Facebook Audience Network Ads Policy");
  EXPECT_EQ(texto("linkPoliticas2"), "Quillow Ads Policy");
  EXPECT_EQ(texto("linkPoliticas3"), "Vantor Ads Ads Policy");
  EXPECT_EQ(game.log().count("Nombrepublico: Quillow + Ads Policy"), 1u);
  EXPECT_EQ(texto("pregunta"), "Keep seeing ads that are relevant to you?");

  // Tapped out of order, to show that each link holds its own address and not that of the last
  // adapter built.
  ASSERT_TRUE(game.tap("linkPoliticas2"));
  ASSERT_TRUE(game.tap("linkPoliticas0"));
  EXPECT_EQ(abiertas, (std::vector<std::string>{"http://web.example/vep/htmls/quillow_gdpr.html",
                                                "http://web.example/vep/htmls/admob_gdpr.html"}));
}

TEST_F(ConsentPopupTest, OutsideTheListOrWithAStoredAnswerThePopupStaysClosed) {
  // Country and language are judged apart: US keeps the popup closed, while the Spanish system
  // still changes the texts.
  arrancar("US", "Spanish");
  ZelGDPRPopup::inicializarPopup();
  EXPECT_FALSE(mostrado());
  EXPECT_EQ(texto("linkPoliticas1"), "(hidden)");
  EXPECT_EQ(game.log().count("YOQUESE: ESPANA"), 1u) << "the texts turn Spanish all the same";

  frente::keys::GDPR_Aceptado.set(2);
  game.log().clear();
  ZelGDPRPopup::esta->mostrarPopupGDPR();
  ZelGDPRPopup::esta->clickAceptar();
  EXPECT_EQ(frente::keys::GDPR_Aceptado.get(), 1) << "an answer can be changed from the menu";
}

TEST_F(ConsentPopupTest, ASpanishSystemWithAStoredAnswerKeepsTheLayoutTexts) {
  frente::keys::GDPR_Aceptado.set(1);
  arrancar("ES", "Spanish");
  ZelGDPRPopup::inicializarPopup();
  EXPECT_FALSE(mostrado());
  EXPECT_EQ(game.log().count("YOQUESE: Aceptado 1"), 1u);
  EXPECT_EQ(game.log().count("YOQUESE: POPUP"), 0u);
  // The stored answer kept inicializarPopup from setting the Spanish texts, and mostrarPopupGDPR
  // opens the panel without setting them, so the layout's Accept is still there.
  ZelGDPRPopup::esta->mostrarPopupGDPR();
  EXPECT_EQ(texto("aceptar"), "Accept");
  EXPECT_EQ(texto("linkPoliticas3"), "Vantor Ads Ads Policy") << "the links are built all the same";
}

TEST_F(ConsentPopupTest, WithNoStartedPopupNothingIsBuilt) {
  // arrancar is left out, so this world has no popup; the static call logs its entry line and goes
  // no further.
  ZelGDPRPopup::inicializarPopup();
  EXPECT_EQ(game.log().count("aaa: ZelGDPRPopup:23: inicializarPopup()"), 1u);
  EXPECT_EQ(game.log().count("YOQUESE: if"), 0u);
}

// The ad-settings button of the menu's settings panel, with the menu's own analytics reading the
// device's locale.
TEST(ConsentOnTheMenu, TheAdSettingsButtonOpensThePopupAndIsHiddenOutsideTheList) {
  for (const auto& [pais, visible] : {std::pair{"ES", true}, std::pair{"US", false}}) {
    SCOPED_TRACE(pais);
    GameFixture game;
    // The device's country is set here and not pais: the menu's analytics has to carry it over
    // before the button can be shown or hidden. The id lets that data step finish.
    game.device().localeCountry = pais;
    game.device().androidId = "abc";
    frente::buildConsentPopup(game.world());
    game.load("0_Splash");
    game.frame();
    ASSERT_TRUE(game.tap("settingsPressed"));
    game.frame();
    EXPECT_EQ(game.world().findActive("AdSettings") != nullptr, visible);
    if (visible) {
      ASSERT_TRUE(game.tap("AdSettings"));
      EXPECT_NE(game.world().findActive("panelGDPR"), nullptr);
    }
  }
}

}  // namespace
}  // namespace frente_test
