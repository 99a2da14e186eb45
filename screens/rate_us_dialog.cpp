/*
 * Builds the rating dialog as a hidden panel and returns the RateUs component that runs it. The
 * builder supplies the texts in two languages, the sprites and pointers to the labels and buttons,
 * and leaves captions empty for the component to fill in. Star, cancel and send presses all go
 * back to RateUs. The question and the thank-you toast share one card, with the toast added later
 * so that it lies on top.
 */
#include "screens/rate_us_dialog.h"

#include "platform/core/resources.h"
#include "platform/ui/back_action.h"
#include "screens/widgets.h"
#include "shell/look.h"
#include "shell/menu_settings.h"
#include "shell/rate_us.h"
#include "shell/toast_message.h"

namespace frente {

using namespace widgets;

namespace {

constexpr Color kInk = Color::hex(0x2B2F45);
constexpr Color kLightButton = Color::hex(0xE7F3EE);

// Takes a copy of the built-in texts and changes just the language name, so the English wording is
// kept in one place.
RateUs::LanguageText english() {
  RateUs::LanguageText texts = RateUs::builtInTexts();
  texts.Lang = "English";
  return texts;
}

// The strings are matched to the fields of LanguageText by position, so their order here must
// follow the order of the declaration.
const RateUs::LanguageText kSpanish = {
    "Spanish",
    "¡Valóranos!",
    "¿Te gusta la app? Si te ha gustado, nos encantaría que nos valoraras con 5 estrellas.",
    "Cancelar",
    "Enviar",
    "Lo sentimos. Intentaremos mejorar :(",
    ":( aún nos queda mucho por mejorar. Gracias por tu opinión.",
    "Vaya, aún tenemos que mejorar. Gracias por tu opinión. :)",
    "Gracias por tu opinión. Nos alegra que te guste e intentaremos mejorarla :)",
    "¡Genial! ¡Nos hace muy felices que te guste! :)"};

// A light pill with a caption that the dialog fills in and colours.
engine::Text& dialogButton(GameObject& parent, const char* name, Vector2 position,
                           std::function<void()> action) {
  GameObject& o = place(parent.createChild(name), kBottom, position, {180, 76});
  panel(o, kLightButton);
  o.AddComponent<engine::Button>().onClick.AddListener(std::move(action));
  // Returns the label, not the pill around it; callers that need the button or the whole pill go
  // up to the label's parent.
  return label(fill(o.createChild("Text"), 12, 6, 12, 6), "", 34, Color::white());
}

}  // namespace

RateUs& buildRateUsDialog(GameObject& parent) {
  GameObject& root = fill(parent.createChild("RateUsPanel"));
  plate(root, Color::black().withAlpha(0.6f));  // the results stay in sight, out of reach
  auto& rate = root.AddComponent<RateUs>();
  rate.languagesTexts = {english(), kSpanish};
  rate.urlAndroid = MenuSettings::current().storePage;  // the game's own page in the store
  rate.estrellaSin = engine::Resources::sprite("UI/star_empty");
  rate.estrellaCon = engine::Resources::sprite("UI/star_full");
  rate.fondoSprite1 = engine::Resources::sprite("RateUs/fondo");
  rate.fondoSprite2 = engine::Resources::sprite("RateUs/fondo_elegido");

  GameObject& card = place(root.createChild("fondo"), kCentre, {0, 20}, {480, 470});
  // The image gets no sprite here. Slicing with a border of 44 keeps the corners in shape when the
  // card's background is stretched.
  auto& background = card.AddComponent<engine::Image>();
  background.sliced = true;
  background.sliceBorder = 44;
  rate.fondo = &card;

  GameObject& message = fill(card.createChild("mainMessageCanvas"));
  rate.mainMessageCanvas = &message;
  rate.title = &label(place(message.createChild("title"), kTop, {0, -40}, {420, 70}), "", 52, kInk);
  rate.description =
      &label(place(message.createChild("description"), kTop, {0, -115}, {410, 120}), "", 30, kInk);
  GameObject& row = place(message.createChild("Stars"), kCentre, {0, -60}, {420, 84});
  // Stars count from 1, so star n is stored at stars[n - 1]; the order of the pushes matters.
  for (int n = 1; n <= 5; ++n) {
    // The left edges fall at 2, 86, 170, 254 and 338. The last star ends at 418, which leaves the
    // same margin of 2 on both sides of the 420 wide row.
    GameObject& star = place(row.createChild("StarPressed" + std::to_string(n)), {0, 0.5f},
                             {static_cast<float>(n - 1) * 84 + 2, 0}, {80, 80});
    auto& image = star.AddComponent<engine::Image>();
    image.preserveAspect = true;
    auto& button = star.AddComponent<engine::Button>();
    button.onClick.AddListener([&rate, n] { rate.StarPressed(n); });
    rate.stars.push_back(&button);
  }
  rate.btn_cancel =
      &dialogButton(message, "CloseRateUs", {-105, 30}, [&rate] { rate.CloseRateUs(); });
  // The button component sits on the pill, one level above the label that btn_cancel points to.
  engine::backPresses(*rate.btn_cancel->gameObject().parent()->GetComponent<engine::Button>());
  rate.btn_send_text = &dialogButton(message, "SendRate", {105, 30}, [&rate] { rate.SendRate(); });
  // Holds the whole pill, so hiding it removes the background and the touch area along with the
  // caption.
  rate.btn_send = rate.btn_send_text->gameObject().parent();
  rate.btn_send->SetActive(false);  // until a star is chosen

  GameObject& toast = fill(card.createChild("thanks"), 40, 40, 40, 40);
  auto& thanks = toast.AddComponent<toastMessage>();
  thanks.txt = &label(toast, "", 40, Color::white());
  // The label is disabled instead of its object, so the toast component on that same object stays
  // active.
  thanks.txt->setEnabled(false);
  rate.thanks = &thanks;

  // Hidden last, once the parts are in place and the component has its pointers.
  root.SetActive(false);
  return rate;
}

}  // namespace frente
