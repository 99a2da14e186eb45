/*
 * Sets up two house services: the analytics controller with its settings, and the privacy popup
 * that asks whether ads may stay relevant to the player. The popup's layout is built once, with
 * placeholder texts and hidden link rows, and the component receives pointers to the parts it has
 * to fill in or react to. Accept and Reject call back into the popup, while a policy link goes out
 * through its mostrarURL hook to the house-ad controller. The whole panel starts hidden.
 */
#include "ads/ad_settings.h"
#include "house/house_settings.h"
#include "house/zel_analitica_controller.h"
#include "house/zel_gdpr_popup.h"
#include "house/zel_nuestra_controller.h"
#include "platform/core/world.h"
#include "screens/ad_networks.h"
#include "screens/screens.h"
#include "screens/widgets.h"
#include "shell/look.h"

namespace frente {

using namespace widgets;

namespace {

// Shown until the popup's own texts replace them (in Spanish, for a Spanish system).
constexpr const char* kGeneral =
    "We take your right to privacy seriously and want you to know how we use your data. You can "
    "change your choice at any time from the settings menu.\nWe collect data to make the app "
    "better to use. The data we share with third parties (such as ad networks and advertisers) "
    "makes sure that what you see is good and relevant to you. Below you can see how our partners "
    "use your information.";
constexpr const char* kQuestion = "Keep seeing ads that are relevant to you?";
// The step from one link row to the next; a row itself is 8 units lower, which leaves the gap.
constexpr float kLinkRow = 60;

// With x at -118 and 118 and a width of 214, the two answers span -225 to -11 and 11 to 225,
// leaving 22 units between them.
engine::Button& answerButton(GameObject& card, const char* name, float x, const char* caption,
                             Color colour, Color ink, std::function<void()> action) {
  GameObject& o = place(card.createChild(name), kBottom, {x, 34}, {214, 90});
  panel(o, colour);
  auto& button = o.AddComponent<engine::Button>();
  button.onClick.AddListener(std::move(action));
  label(fill(o.createChild("Text"), 12, 6, 12, 6), caption, 34, ink);
  return button;
}

}  // namespace

void addAnalytics(engine::World& world) {
  auto& analitica =
      world.CreateObject("ZelAnaliticaController").AddComponent<ZelAnaliticaController>();
  // The cast picks out the settings part of the controller, so the assignment copies those fields
  // and leaves the rest of the component alone.
  static_cast<AnaliticaSettings&>(analitica) = HouseSettings::current().analitica;
  analitica.analyticsServer = AdSettings::current().servers.analyticsServer;
}

void buildConsentPopup(engine::World& world) {
  GameObject& root = fill(world.CreateObject("ZelGDPRPopup"));
  // Keeps the popup alive when another scene is loaded.
  world.DontDestroyOnLoad(root);
  auto& popup = root.AddComponent<ZelGDPRPopup>();
  // The controller is looked up when a link is opened, not now, so the popup can be built before
  // it exists. Without a controller the link does nothing.
  popup.mostrarURL = [](const std::string& url) {
    if (ZelNuestraController::esta) ZelNuestraController::esta->mostrarURL(url);
  };

  // The panel, over everything and taking every touch until an answer is given.
  GameObject& shade = fill(root.createChild("panelGDPR"));
  popup.panel = &shade;
  plate(shade, look::kPanelDark.withAlpha(0.93f));
  GameObject& card = place(shade.createChild("tarjeta"), kCentre, {0, 30}, {500, 1010});
  panel(card, look::kPanel);
  icon(place(card.createChild("icono"), kTop, {0, -26}, {70, 70}), "UI/icon_ad_settings",
       look::kAccent);

  GameObject& general = place(card.createChild("texto_general"), kTop, {0, -112}, {446, 420});
  engine::Text& generalText =
      label(general, kGeneral, 23, look::kCream, engine::TextAnchor::MiddleLeft);
  // Lets a longer text shrink from size 23 down to 15 so that it stays inside its 420 units of
  // height.
  generalText.bestFit = true;
  generalText.minSize = 15;
  popup.texto_general = &general;

  // One entry for each network a build can list.
  const int entries = static_cast<int>(adNetworks().size());
  // The rows start 550 below the card's top and the question starts at 1010 - 220 = 790, so the
  // space between them holds four rows of 60.
  GameObject& links =
      place(card.createChild("contenedorLinks"), kTop, {0, -550}, {446, kLinkRow * entries});
  for (int i = 0; i < entries; ++i) {
    GameObject& entry = place(links.createChild("linkPoliticas" + std::to_string(i)), kTop,
                              {0, -kLinkRow * static_cast<float>(i)}, {446, kLinkRow - 8});
    panel(entry, look::kPanelDark);
    // Neither a listener nor a caption is set here; the rows are reached later through
    // contenedorLinks.
    entry.AddComponent<engine::Button>();
    // The right inset of 44 keeps the text off the chevron, which is 30 wide and sits 14 from the
    // edge.
    label(fill(entry.createChild("Text"), 20, 4, 44, 4), "", 24, look::kAccent,
          engine::TextAnchor::MiddleLeft);
    label(place(entry.createChild("Chevron"), {1, 0.5f}, {-14, 0}, {30, kLinkRow - 8}), "›", 34,
          look::kAccent);
    // A row stays hidden until it is needed, so a build with fewer networks shows no empty
    // entries.
    entry.SetActive(false);
  }
  popup.contenedorLinks = &links;

  GameObject& question = place(card.createChild("pregunta"), kBottom, {0, 140}, {446, 80});
  label(question, kQuestion, 30, look::kCream).bestFit = true;
  popup.pregunta = &question;

  popup.aceptar = &answerButton(card, "aceptar", -118, "Accept", look::kAccent, look::kPanelDark,
                                [&popup] { popup.clickAceptar(); });
  popup.rechazar = &answerButton(card, "rechazar", 118, "Reject", look::kPanelDark, look::kCream,
                                 [&popup] { popup.clickRechazar(); });
  shade.SetActive(false);
}

}  // namespace frente
