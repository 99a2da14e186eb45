#include "keys/screen_names.h"
#include "platform/core/world.h"
#include "screens/screens.h"
#include "screens/widgets.h"
#include "shell/dontdestroy.h"
#include "shell/look.h"

namespace frente {

using namespace widgets;

void buildSplashScreen(engine::World& world) {
  GameObject& root = fill(world.CreateObject("Menu"));

  GameObject& title = place(root.createChild("Title"), kTop, {0, -170}, {480, 180});
  label(title, "frente", 150, look::kAccent);
  GameObject& tagline = place(root.createChild("Tagline"), kTop, {0, -355}, {460, 60});
  localLabel(tagline, "The forehead guessing game", "El juego de adivinar con la frente", 32,
             look::kCream);

  GameObject& card = place(root.createChild("HowTo"), kCentre, {0, -60}, {470, 380});
  panel(card, look::kPanel);
  GameObject& how = fill(card.createChild("Text"), 30, 30, 30, 30);
  localLabel(how,
             "Hold the phone to your forehead.\nFriends describe the word.\nTilt down: got it!\n"
             "Tilt up: pass.",
             "Ponte el móvil en la frente.\nTus amigos describen la palabra.\nHacia abajo: "
             "¡acertada!\nHacia arriba: paso.",
             30, look::kCream);

  // Start opens the category screen, as the menu's start does.
  auto& start = textButton(root, "startPressed", "Play", "Jugar", look::kAccent,
                           [&root] { root.world().LoadScene(screens::Categorias); });
  place(start.gameObject(), kBottom, {0, 170}, {360, 110});

  // Lives for the whole run: the place for overlays every screen shares.
  GameObject& overlay = fill(world.CreateObject("Overlay"));
  overlay.AddComponent<dontdestroy>();
}

}  // namespace frente
