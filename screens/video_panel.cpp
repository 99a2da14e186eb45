#include "screens/video_panel.h"

#include "screens/widgets.h"
#include "shell/look.h"
#include "video/replay_cam.h"

namespace frente {

using namespace widgets;

namespace {

// A pill with an icon over its caption, named after what it does. The caption has the whole
// width, so "Compartir" reads at the same size as "Ver".
engine::Button& iconButton(GameObject& parent, const char* name, const char* sprite,
                           std::string english, std::string spanish, Color colour, float x,
                           std::function<void()> action) {
  GameObject& o = place(parent.createChild(name), kCentre, {x, 0}, {140, 76});
  panel(o, colour);
  auto& button = o.AddComponent<engine::Button>();
  button.onClick.AddListener(std::move(action));
  icon(place(o.createChild("Icon"), kTop, {0, -7}, {32, 32}), sprite, look::kPanelDark);
  localLabel(place(o.createChild("Text"), kBottom, {0, 4}, {132, 32}), std::move(english),
             std::move(spanish), 23, look::kPanelDark);
  return button;
}

}  // namespace

void buildVideoPanel(GameObject& results, ReplayCam& cam) {
  GameObject& strip = place(results.createChild("panelVideo"), kBottom, {0, 262}, {460, 96});
  panel(strip, look::kPanel);
  auto& replay = iconButton(strip, "Preview", "UI/icon_play", "Replay", "Ver", look::kAccent, -152,
                            [&cam] { cam.Preview(); });
  iconButton(strip, "Guardar", "UI/icon_save", "Save", "Guardar", look::kCream, 0,
             [&cam] { cam.Guardar(); });
  auto& share = iconButton(strip, "Compartir", "UI/icon_share", "Share", "Compartir", look::kButton,
                           156, [&cam] { cam.Compartir(); });
  // Replay and share wait for the film; saving without one only says so in the log.
  replay.interactable = false;
  share.interactable = false;
  cam.panel = &strip;
  cam.panelPlay = &replay.gameObject();
  cam.panelCompartir = &share.gameObject();
  strip.SetActive(false);
}

}  // namespace frente
