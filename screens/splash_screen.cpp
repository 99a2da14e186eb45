/*
 * Lays out the main menu in code and ties its widgets to the splashScript component on the root
 * object. Small builders make one piece each, bind the buttons to methods of that component and
 * store in its pointers the images and panels it needs later. buildSplashScreen() runs them in a
 * fixed order: the component and its sprites come first because later pieces read them, and the
 * toast comes after the other widgets. Captions hold both languages, so the language button can
 * update the whole tree without reloading the screen.
 */
#include "ads/publi_controller.h"
#include "house/gdpr_button.h"
#include "house/zel_gdpr_popup.h"
#include "house/zel_nuestra_controller.h"
#include "keys/screen_names.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/ui/back_action.h"
#include "screens/screens.h"
#include "screens/widgets.h"
#include "shell/cambiar_color_barra.h"
#include "shell/coins_controller.h"
#include "shell/dontdestroy.h"
#include "shell/localizar_imagen.h"
#include "shell/localizar_texto_general.h"
#include "shell/look.h"
#include "shell/menu_settings.h"
#include "shell/rewarded_preload.h"
#include "shell/sound_toggle.h"
#include "shell/splash_script.h"

namespace frente {

using namespace widgets;
using engine::Resources;
using engine::TextAnchor;

namespace {

// Every localised text and picture of the menu, hidden ones too, takes the language again.
void refreshLanguage(GameObject& object) {
  if (auto* text = object.GetComponent<LocalizarTextoGeneral>()) text->ActualizarEstado();
  if (auto* image = object.GetComponent<LocalizarImagen>()) image->ActualizarEstado();
  // Recurses through the plain child list without asking whether a child is active, which is how
  // the closed settings panel is reached too.
  for (const auto& child : object.children()) refreshLanguage(*child);
}

// A picture that is a button, named after the operation it calls.
engine::Image& pictureButton(GameObject& parent, std::string name, Vector2 anchor, Vector2 position,
                             Vector2 size, std::function<void()> action) {
  GameObject& o = place(parent.createChild(std::move(name)), anchor, position, size);
  // No sprite is set here: the caller assigns one to the returned image, or leaves it to a
  // component that does.
  auto& image = o.AddComponent<engine::Image>();
  image.preserveAspect = true;
  // The actions passed in capture components by reference, so a button must not outlive the
  // component it calls.
  o.AddComponent<engine::Button>().onClick.AddListener(std::move(action));
  return image;
}

// Builds the four round lengths as one bar of touching segments. Three parallel arrays describe
// them: name and method, the menu's image slot, and the off picture. One index reads all three, so
// an entry added, removed or moved in one has to change in the others too, along with the loop's
// count.
void buildTimeChoice(GameObject& root, splashScript& menu) {
  GameObject& caption = place(root.createChild("TimeCaption"), kTop, {0, -712}, {460, 40});
  localLabel(caption, "Seconds per round", "Segundos por ronda", 30, look::kMuted);
  const std::pair<const char*, void (splashScript::*)()> buttons[] = {
      {"sec30pressed", &splashScript::sec30pressed},
      {"sec60pressed", &splashScript::sec60pressed},
      {"sec90pressed", &splashScript::sec90pressed},
      {"sec120pressed", &splashScript::sec120pressed}};
  engine::Image** images[] = {&menu.tiempoImg30, &menu.tiempoImg60, &menu.tiempoImg90,
                              &menu.tiempoImg120};
  // These point at sprites that wirePictures() loads, so it has to run before this function;
  // otherwise the segments would be given empty pictures.
  splashScript::Picture* off[] = {&menu.t30Off, &menu.t60Off, &menu.t90Off, &menu.t120Off};
  constexpr Vector2 kSegment{115, 92};
  for (int i = 0; i < 4; ++i) {
    const char* name = buttons[i].first;
    // A local copy lets the lambda capture the method pointer by value. The arrays are gone by the
    // time a button is pressed.
    auto operation = buttons[i].second;
    // Centres the row on the anchor: i = 0 to 3 gives x = -172.5, -57.5, 57.5 and 172.5. The step
    // equals the segment's width, so there is no gap between neighbours.
    float x = (static_cast<float>(i) - 1.5f) * kSegment.x;
    auto& image = pictureButton(root, name, kTop, {x, -756}, kSegment,
                                [&menu, operation] { (menu.*operation)(); });
    // Stretches the picture over the full segment, undoing the proportions that pictureButton()
    // keeps.
    image.preserveAspect = false;
    image.sprite = *off[i];
    *images[i] = &image;
  }
}

// A toggle picture with its caption beside it.
engine::Image& toggle(GameObject& root, std::string name, float x, std::string english,
                      std::string spanish, std::function<void()> action) {
  // The pair is laid out around x. For x = -135 the picture spans -258 to -162 and the caption
  // -152 to -12, a gap of 10; x = 135 ends at 258, so both toggles together are centred. The name
  // is copied, not moved, because the caption's name is built from it next.
  auto& image = pictureButton(root, name, kTop, {x - 75, -866}, {96, 96}, std::move(action));
  GameObject& caption = place(root.createChild(name + "Caption"), kTop, {x + 53, -866}, {140, 96});
  localLabel(caption, std::move(english), std::move(spanish), 28, look::kCream,
             TextAnchor::MiddleLeft);
  return image;
}

void buildToggles(GameObject& root, splashScript& menu) {
  // The image gets no sprite here. The menu receives it through videoImg and already holds the
  // videoOn and videoOff pictures.
  menu.videoImg = &toggle(root, "videoPressed", -135, "Film the round", "Grabar la ronda",
                          [&menu] { menu.videoPressed(); });
  // The refresh has to follow changeLanguage(), because the localised components read the stored
  // language at the moment they are refreshed.
  auto& language = toggle(root, "changeLanguage", 135, "Language", "Idioma", [&menu, &root] {
    menu.changeLanguage();
    refreshLanguage(root);
  });
  // Sits on the button's own object, since LocalizarImagen looks for its image there. It supplies
  // the sprite, so none is assigned to the image directly.
  auto& pictures = language.gameObject().AddComponent<LocalizarImagen>();
  pictures.imIng = Resources::sprite("Menu/idioma_en");
  pictures.imEsp = Resources::sprite("Menu/idioma_es");
}

GameObject& buildHowTo(GameObject& root) {
  // Same anchor, offset and size as the card in buildSettings(), so the settings cover these
  // instructions exactly when they are open. A change to one rectangle belongs in the other as
  // well.
  GameObject& card = place(root.createChild("panelSettingsFondo"), kTop, {0, -378}, {470, 316});
  panel(card, look::kPanel);
  GameObject& how = fill(card.createChild("Text"), 30, 26, 30, 26);
  localLabel(how,
             "Hold the phone to your forehead.\nFriends describe the word.\nTilt down: got it!\n"
             "Tilt up: pass.",
             "Ponte el móvil en la frente.\nTus amigos describen la palabra.\nHacia abajo: "
             "¡acertada!\nHacia arriba: paso.",
             30, look::kCream);
  return card;
}

// One entry of the settings panel: an icon and a caption, the whole row pressable.
engine::Image& settingsEntry(GameObject& card, std::string name, int slot, const char* sprite,
                             std::string english, std::string spanish,
                             std::function<void()> action) {
  constexpr Vector2 kEntry{212, 70};
  float x = slot % 2 == 0 ? -112 : 112;
  // Slots fill two columns, row by row; the integer division puts slots 2 and 3 in the same row.
  // Slot 3 gives x = 112 and y = -72 - 1 * 80 = -152. Slot 5, the last in use, starts at -232 and
  // ends at -302, just inside the card's height of 316, so another row needs a taller card.
  float y = -72 - static_cast<float>(slot / 2) * (kEntry.y + 10);
  GameObject& entry = place(card.createChild(std::move(name)), kTop, {x, y}, kEntry);
  panel(entry, look::kPanelDark);
  entry.AddComponent<engine::Button>().onClick.AddListener(std::move(action));
  // Only the icon is returned, for an entry whose picture changes later, as the sound entry's
  // does.
  auto& picture =
      icon(place(entry.createChild("Icon"), {0, 0.5f}, {16, 0}, {40, 40}), sprite, look::kAccent);
  GameObject& caption = fill(entry.createChild("Text"), 68, 6, 10, 6);
  localLabel(caption, std::move(english), std::move(spanish), 26, look::kCream,
             TextAnchor::MiddleLeft);
  return picture;
}

GameObject& buildSettings(GameObject& root, splashScript& menu) {
  GameObject& card = place(root.createChild("panelSettings"), kTop, {0, -378}, {470, 316});
  panel(card, look::kPanel);
  GameObject& title = place(card.createChild("Title"), kTop, {0, -14}, {420, 48});
  localLabel(title, "Settings", "Ajustes", 36, look::kAccent);
  settingsEntry(card, "Shareapp", 0, "UI/icon_share", "Share link", "Compartir",
                [&menu] { menu.Shareapp(); });
  settingsEntry(card, "rateus", 1, "UI/star_full", "Rate us", "Valóranos",
                [&menu] { menu.rateus(); });
  settingsEntry(card, "moreapps", 2, "UI/icon_apps", "More apps", "Más apps",
                [&menu] { menu.moreapps(); });
  settingsEntry(card, "policy", 3, "UI/icon_policy", "Privacy", "Privacidad",
                [&menu] { menu.policy(); });
  // The toggle sits on the card, not on its row, so it has to be given the icon of that row. The
  // button's action refers back to the same component.
  auto& sound = card.AddComponent<SoundToggle>();
  sound.icon = &settingsEntry(card, "toggleSound", 4, "UI/icon_sound_on", "Sound", "Sonido",
                              [&sound] { sound.toggleSound(); });
  sound.soundOn = Resources::sprite("UI/icon_sound_on");
  sound.soundOff = Resources::sprite("UI/icon_sound_off");
  // Last: outside the consent countries the button goes, and its place is the panel's end.
  settingsEntry(card, "AdSettings", 5, "UI/icon_ad_settings", "Ad settings", "Anuncios",
                [&menu] { menu.AdSettings(); });
  // Starts closed; the entries already exist and can still be looked up by name.
  card.SetActive(false);
  return card;
}

// The balance at the top right, and the reward button under the tagline that appears when a
// network has a video; it pays one coin.
RewardedPreload& buildCoins(GameObject& root) {
  GameObject& pill = place(root.createChild("Coins"), kTopRight, {-22, -30}, {196, 64});
  panel(pill, look::kPanelDark);
  icon(place(pill.createChild("Coin"), {0, 0.5f}, {10, 0}, {46, 46}), "Menu/coin");
  GameObject& balance = fill(pill.createChild("Balance"), 66, 4, 12, 4);
  label(balance, "", 26, look::kCream, TextAnchor::MiddleLeft);
  // Shares the object with the label above, because CoinsController looks for its text there and
  // writes the balance into it. The label can therefore start empty.
  auto& coins = balance.AddComponent<CoinsController>();

  GameObject& reward = place(root.createChild("botonRecompensa"), kTop, {0, -302}, {470, 62});
  panel(reward, look::kGood);
  // On Awake this repaints the panel's image, so its own green replaces look::kGood.
  reward.AddComponent<cambiarColorBarra>();
  // Placed on the root, so that it does not go inactive with the button it offers.
  auto& offer = root.AddComponent<RewardedPreload>();
  offer.button = &reward;
  reward.AddComponent<engine::Button>().onClick.AddListener([&offer] { offer.watch(); });
  icon(place(reward.createChild("Icon"), {0, 0.5f}, {18, 0}, {36, 36}), "UI/icon_play",
       look::kPanelDark);
  GameObject& caption = fill(reward.createChild("Text"), 64, 4, 18, 4);
  // CoinsController appends the network's name to this caption and later restores it from its own
  // copy of the text. Both copies have to stay the same.
  label(caption, "Mostrar Incentivado Admob (+1 Coin)", 24, look::kPanelDark);
  reward.SetActive(false);
  coins.botonRecompensa = &reward;
  // Handed back because its toast is still unset; the caller fills it in once the other widgets
  // exist.
  return offer;
}

// Each field takes the sprite of the same name from the Menu folder.
void wirePictures(splashScript& menu) {
  auto picture = [](const char* name) { return Resources::sprite(std::string("Menu/") + name); };
  menu.videoOn = picture("videoOn");
  menu.videoOff = picture("videoOff");
  menu.t30On = picture("t30On");
  menu.t30Off = picture("t30Off");
  menu.t60On = picture("t60On");
  menu.t60Off = picture("t60Off");
  menu.t90On = picture("t90On");
  menu.t90Off = picture("t90Off");
  menu.t120On = picture("t120On");
  menu.t120Off = picture("t120Off");
}

}  // namespace

void buildSplashScreen(engine::World& world) {
  addAnalytics(world);
  GameObject& root = fill(world.CreateObject("Menu"));
  auto& menu = root.AddComponent<splashScript>();
  wirePictures(menu);
  const MenuSettings& links = MenuSettings::current();
  menu.storePage = links.storePage;
  menu.storeLink = links.storeLink();
  menu.privacyPolicy = links.privacyPolicy;
  // The house-ad controller and the consent popup, each called only while its instance exists.
  menu.mostrarPopupGDPR = [] {
    if (ZelGDPRPopup::esta) ZelGDPRPopup::esta->mostrarPopupGDPR();
  };
  // The instance is read on each call, not captured here, so a controller that appears or goes
  // away later is taken into account.
  menu.mostrarURL = [](const std::string& url) {
    if (ZelNuestraController::esta) ZelNuestraController::esta->mostrarURL(url);
  };

  auto& gear = pictureButton(root, "settingsPressed", kTopLeft, {22, -22}, {80, 80},
                             [&menu] { menu.settingsPressed(); });
  gear.sprite = Resources::sprite("UI/icon_settings");
  gear.color = look::kCream;
  RewardedPreload& rewarded = buildCoins(root);

  GameObject& title = place(root.createChild("Title"), kTop, {0, -104}, {480, 150});
  label(title, "frente", 130, look::kAccent);
  GameObject& tagline = place(root.createChild("Tagline"), kTop, {0, -250}, {460, 46});
  localLabel(tagline, "The forehead guessing game", "El juego de adivinar con la frente", 30,
             look::kCream);

  // Made before the settings card, which shares its rectangle and has to be drawn on top.
  menu.panelSettingsFondo = &buildHowTo(root);
  menu.panelSettings = &buildSettings(root, menu);
  // Back closes the panel, as the gear that opened it does.
  menu.panelSettings->AddComponent<engine::BackAction>().run = [&menu] { menu.settingsPressed(); };
  // The name must match the entry made in buildSettings(), since the result of the lookup is used
  // directly.
  menu.panelSettings->find("AdSettings")->AddComponent<GDPRButton>();
  buildTimeChoice(root, menu);
  buildToggles(root, menu);

  auto& start = textButton(root, "startPressed", "Play", "Jugar", look::kAccent,
                           [&menu] { menu.startPressed(); });
  // textButton() leaves the rectangle to its caller. The button's bottom edge is 18 units above
  // the banner space.
  place(start.gameObject(), kBottom, {0, 18 + look::kBannerSpace}, {380, 100});
  // The button's top edge is at 18 + 100 = 118 above the banner space, so a toast at 140 clears it
  // by 22.
  rewarded.toast = &screenToast(root, 140 + look::kBannerSpace);  // over all of the menu

  // Lives for the whole run: the place for overlays every screen shares.
  GameObject& overlay = fill(world.CreateObject("Overlay"));
  // Each load of the menu builds another overlay. dontdestroy keeps the first and destroys the
  // later ones, so they do not pile up.
  overlay.AddComponent<dontdestroy>();
}

}  // namespace frente
