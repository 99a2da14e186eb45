/*
 * Drives the menu screen by tapping its buttons by name and checks what ends up in PlayerPrefs, in
 * the pictures and texts, and in the bound clipboard, address opener and ad network. MenuTest
 * binds its own clipboard and opener, and open() loads the screen afresh from what is stored.
 * Cases inside one test share one store, so each case writes its values before open(), and those
 * that need a missing key come first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/media/address_opener.h"
#include "platform/media/clipboards.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/menu_settings.h"
#include "shell/splash_script.h"
#include "tests/ads/ads_fixture.h"

namespace frente_test {
namespace {

using engine::PlayerPrefs;
using frente::splashScript;

// Remembers what it was asked to open; fails when told to.
class RecordingOpener : public engine::AddressOpener {
 public:
  bool open(std::string_view address) override {
    // The address is kept before the answer is decided, so a refused attempt is listed too.
    opened.emplace_back(address);
    return !failing;
  }
  std::vector<std::string> opened;
  bool failing = false;
};

class MenuTest : public AdsTest {
 protected:
  MenuTest() {
    game.services().clipboard.bind(&clipboard);
    game.services().openAddress.bind(&opener);
  }

  // Loads the screen again on each call and looks up its menu, so work with the reference from the
  // latest call.
  splashScript& open() {
    game.load("0_Splash");
    return *game.world().FindObjectOfType<splashScript>();
  }
  // ASSERT_TRUE leaves only this helper: a failed tap marks the test as failed, but the calling
  // test runs on.
  void tap(const std::string& name) { ASSERT_TRUE(game.tap(name)) << name; }
  static std::string picture(const engine::Image* image) {
    return image->sprite ? image->sprite->path() : "none";
  }
  // The four time buttons' pictures, shortened to "t30On" and so on.
  static std::vector<std::string> times(const splashScript& menu) {
    // Cutting the five characters of "Menu/" turns "Menu/t30On" into "t30On". Every button needs a
    // picture here: "none" has only four characters, and substr would throw.
    std::vector<std::string> shown;
    for (auto* image : {menu.tiempoImg30, menu.tiempoImg60, menu.tiempoImg90, menu.tiempoImg120})
      shown.push_back(picture(image).substr(std::string("Menu/").size()));
    return shown;
  }
  // findActive sees active objects only, so a text in the settings panel can be read only after
  // the panel is opened.
  std::string text(const std::string& object) {
    return game.world().findActive(object)->GetComponentInChildren<engine::Text>()->text;
  }

  engine::MemoryClipboard clipboard;
  RecordingOpener opener;
};

using Times = std::vector<std::string>;

TEST_F(MenuTest, OpensOnTheStoredLengthAndFilming) {
  struct Case {
    const char* label;
    void (*store)();
    Times times;
    const char* video;
  };
  const Case cases[] = {
      {"nothing stored", [] {}, {"t30On", "t60Off", "t90Off", "t120Off"}, "Menu/videoOn"},
      {"60 s, filming off",
       [] {
         PlayerPrefs::SetInt("Tiempo", 60);
         PlayerPrefs::SetInt("RecordVideo", 0);
       },
       {"t30Off", "t60On", "t90Off", "t120Off"},
       "Menu/videoOff"},
      {"120 s, filming 7",
       [] {
         PlayerPrefs::SetInt("Tiempo", 120);
         PlayerPrefs::SetInt("RecordVideo", 7);
       },
       {"t30Off", "t60Off", "t90Off", "t120On"},
       "Menu/videoOn"},
      // Any other length leaves the layout's pictures: all four unselected.
      {"45 s",
       [] { PlayerPrefs::SetInt("Tiempo", 45); },
       {"t30Off", "t60Off", "t90Off", "t120Off"},
       "Menu/videoOn"},
      {"texts where numbers belong",
       [] {
         // A text under these keys does not count as a number, not even "90", so the menu falls
         // back to 30 seconds and filming on.
         PlayerPrefs::SetString("Tiempo", "90");
         PlayerPrefs::SetString("RecordVideo", "0");
         PlayerPrefs::SetString("DeviceLanguage", "1");
         PlayerPrefs::SetString("Coins", "lots");
       },
       {"t30On", "t60Off", "t90Off", "t120Off"},
       "Menu/videoOn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.store();
    splashScript& menu = open();
    EXPECT_EQ(times(menu), c.times);
    EXPECT_EQ(picture(menu.videoImg), c.video);
    EXPECT_EQ(menu.settingsMostrado, 0);
    // Writing numbers replaces whatever a case stored, texts included. For Tiempo and RecordVideo
    // 0 would mean no button selected and filming off, so they then get 30 and 1, the menu's
    // defaults.
    for (const char* key : {"Tiempo", "RecordVideo", "DeviceLanguage", "Coins"})
      PlayerPrefs::SetInt(key, 0);  // the next case starts over
    PlayerPrefs::SetInt("Tiempo", 30);
    PlayerPrefs::SetInt("RecordVideo", 1);
  }
}

TEST_F(MenuTest, TimeButtonsStoreTheirLengthAndSelectThemselves) {
  splashScript& menu = open();
  // 30 comes last: a fresh menu already starts on it, so pressing it first would change nothing.
  // After 90 the pictures must read t30Off, t60Off, t90On, t120Off.
  const std::pair<const char*, int> presses[] = {
      {"sec90pressed", 90}, {"sec120pressed", 120}, {"sec60pressed", 60}, {"sec30pressed", 30}};
  for (auto [button, seconds] : presses) {
    tap(button);
    EXPECT_EQ(PlayerPrefs::GetInt("Tiempo", 0), seconds);
    Times expected;
    for (int t : {30, 60, 90, 120})
      expected.push_back("t" + std::to_string(t) + (t == seconds ? "On" : "Off"));
    EXPECT_EQ(times(menu), expected) << button;
  }
}

TEST_F(MenuTest, FilmingButtonTurnsAnyOnValueOffAndOffOn) {
  struct Case {
    bool stored;
    int value;
    int after;
    const char* picture;
  };
  // Filming counts as on when nothing is stored and for the non-zero values tried here, so -3
  // turns to 0 just as 1 does. The unstored case has to run first, since the tap itself stores a
  // value.
  for (Case c : {Case{false, 0, 0, "Menu/videoOff"}, Case{true, 1, 0, "Menu/videoOff"},
                 Case{true, -3, 0, "Menu/videoOff"}, Case{true, 0, 1, "Menu/videoOn"}}) {
    if (c.stored) PlayerPrefs::SetInt("RecordVideo", c.value);
    splashScript& menu = open();
    tap("videoPressed");
    EXPECT_EQ(PlayerPrefs::GetInt("RecordVideo", 99), c.after) << c.value;
    EXPECT_EQ(picture(menu.videoImg), c.picture) << c.value;
  }
}

TEST_F(MenuTest, LanguageButtonTogglesAndTheMenuFollowsAtOnce) {
  struct Case {
    bool stored;
    int value;
    int once;
    int twice;
  };
  // Only 1 counts as Spanish here: 2 and -7 are treated like 0, so the first tap stores 1 and the
  // second 0. From 1 the order is reversed.
  for (Case c : {Case{false, 0, 1, 0}, Case{true, 0, 1, 0}, Case{true, 1, 0, 1},
                 Case{true, 2, 1, 0}, Case{true, -7, 1, 0}}) {
    if (c.stored) PlayerPrefs::SetInt("DeviceLanguage", c.value);
    open();
    tap("changeLanguage");
    EXPECT_EQ(PlayerPrefs::GetInt("DeviceLanguage", 99), c.once) << c.value;
    tap("changeLanguage");
    EXPECT_EQ(PlayerPrefs::GetInt("DeviceLanguage", 99), c.twice) << c.value;
  }

  PlayerPrefs::SetInt("DeviceLanguage", 0);
  splashScript& menu = open();
  auto* language = game.world().findActive("changeLanguage")->GetComponent<engine::Image>();
  EXPECT_EQ(text("startPressed"), "Play");
  EXPECT_EQ(picture(language), "Menu/idioma_en");
  tap("changeLanguage");
  EXPECT_EQ(text("startPressed"), "Jugar");
  EXPECT_EQ(text("Tagline"), "El juego de adivinar con la frente");
  EXPECT_EQ(picture(language), "Menu/idioma_es");
  // The hidden settings panel has followed too.
  tap("settingsPressed");
  EXPECT_EQ(text("rateus"), "Valóranos");
  // Nothing else of the menu moved.
  EXPECT_EQ(times(menu)[0], "t30On");
}

TEST_F(MenuTest, SettingsButtonOpensAndClosesThePanel) {
  splashScript& menu = open();
  EXPECT_FALSE(menu.panelSettings->activeSelf());
  // The panel and panelSettingsFondo are shown in turn, one active while the other is not, and
  // settingsMostrado holds 1 or 0 to match.
  EXPECT_TRUE(menu.panelSettingsFondo->activeSelf());
  tap("settingsPressed");
  EXPECT_TRUE(menu.panelSettings->activeSelf());
  EXPECT_FALSE(menu.panelSettingsFondo->activeSelf());
  EXPECT_EQ(menu.settingsMostrado, 1);
  tap("settingsPressed");
  EXPECT_FALSE(menu.panelSettings->activeSelf());
  EXPECT_TRUE(menu.panelSettingsFondo->activeSelf());
  EXPECT_EQ(menu.settingsMostrado, 0);
  menu.settingsMostrado = 2;  // no state of the panel: the button does nothing
  tap("settingsPressed");
  EXPECT_FALSE(menu.panelSettings->activeSelf());
  EXPECT_EQ(menu.settingsMostrado, 2);
}

TEST_F(MenuTest, StartOpensTheCategoriesAndAsksForAnInterstitialWhateverThePacing) {
  publi().ordenPorDefectoInters = {"Admob", "Admob"};
  publi().escenasSinInters = "0_Splash,Categorias";  // only the menu asks here
  RedDePrueba& admob = red("Admob");
  arrancar();
  configurar();
  for (int visit = 0; visit < 2; ++visit) {
    open();
    // Cleared after open(), so that only what the tap causes is counted.
    admob.llamadas.clear();
    game.log().clear();
    tap("startPressed");
    // This line is logged on both visits, so it tells that the menu asked; whether the request
    // reached the network shows only in llamadas.
    EXPECT_EQ(game.log().count("aaa11: Cargando Inter 0"), 1u);
    // The first request of the run passes the pacing, the second, soon after, does not.
    EXPECT_EQ(admob.llamadas,
              visit == 0 ? std::vector<std::string>{"inter 0"} : std::vector<std::string>{});
    EXPECT_EQ(game.nextScreen(), "Categorias");
  }
  open();
  admob.llamadas.clear();
  tap("settingsPressed");
  ahora += 61;
  tap("moreapps");
  EXPECT_EQ(admob.llamadas, std::vector<std::string>{"inter 1"});
}

TEST_F(MenuTest, OutwardButtonsReachTheClipboardAndTheStore) {
  frente::MenuSettings links;
  links.storePage = "https://store.example/app?id=com.example.frente";
  links.packageId = "com.example.frente";
  frente::MenuSettings::set(links);
  open();
  tap("settingsPressed");
  tap("Shareapp");
  // The share button copies storePage unchanged, while the rate button builds a market address
  // from packageId.
  EXPECT_EQ(clipboard.text(), "https://store.example/app?id=com.example.frente");
  tap("rateus");
  opener.failing = true;  // the game goes on when the store cannot be opened
  tap("rateus");
  EXPECT_EQ(opener.opened, std::vector<std::string>(2, "market://details?id=com.example.frente"));
  // Without the house-ad controller and the consent popup these do nothing.
  tap("policy");
  tap("AdSettings");
  EXPECT_EQ(game.nextScreen(), "0_Splash");
}

}  // namespace
}  // namespace frente_test

namespace frente_test {
namespace {

TEST_F(MenuTest, SoundSwitchIsOnByDefaultAndShowsWhatItIs) {
  open();
  tap("settingsPressed");
  auto* icon = game.world().findActive("toggleSound")->find("Icon")->GetComponent<engine::Image>();
  EXPECT_EQ(picture(icon), "UI/icon_sound_on");
  tap("toggleSound");
  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", 99), 0);
  EXPECT_EQ(picture(icon), "UI/icon_sound_off");
  open();  // kept across screens
  tap("settingsPressed");
  tap("toggleSound");
  // The switch starts from the stored 0, so this tap gives 1; had the new screen gone back to the
  // default of on, it would have stored 0.
  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", 99), 1);
}

}  // namespace
}  // namespace frente_test
