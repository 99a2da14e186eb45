#include "screens/video_panel.h"

#include "screens/widgets.h"
#include "shell/look.h"
#include "video/replay_cam.h"

namespace frente {

using namespace widgets;

namespace {

// A pill with an icon and a caption, named after what it does.
engine::Button& iconButton(GameObject& parent, const char* name, const char* sprite,
                           std::string english, std::string spanish, Color colour, float x,
                           std::function<void()> action) {
  GameObject& o = place(parent.createChild(name), kCentre, {x, 0}, {140, 76});
  panel(o, colour);
  auto& button = o.AddComponent<engine::Button>();
  button.onClick.AddListener(std::move(action));
  icon(place(o.createChild("Icon"), {0, 0.5f}, {12, 0}, {40, 40}), sprite, look::kPanelDark);
  localLabel(fill(o.createChild("Text"), 58, 6, 8, 6), std::move(english), std::move(spanish), 28,
             look::kPanelDark, engine::TextAnchor::MiddleLeft);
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
