/*
 * Builds the screen where the categories for a round are switched on: a scrolling grid of tiles,
 * three buttons below it and a hidden panel that offers one more category for a watched video. The
 * categoriasScript is put on the root before the rest, because the grid and the video panel store
 * pointers in it and the button callbacks hold references to it. A tap on a tile or a main button
 * goes straight to that script. The video panel has its own component, videoIncentivado, which
 * swaps between an offer and a thank-you inside one card. The panel is built last so that it lies
 * over the grid and the buttons.
 */
#include <string>

#include "ads/publi_controller.h"
#include "game/categorias_script.h"
#include "platform/core/world.h"
#include "platform/ui/back_action.h"
#include "screens/screens.h"
#include "screens/widgets.h"
#include "shell/look.h"
#include "shell/rewarded_offer.h"
#include "shell/toast_message.h"
#include "shell/video_incentivado.h"
#include "video/camera_warm_up.h"

namespace frente {

using namespace widgets;

namespace {

// Sets the size of screen.categorias as well as the number of tiles; the indexes handed to
// marcarCategoria run from 0 to 29.
constexpr int kCategories = 30;
constexpr int kColumns = 3;
// The pictures are 320 x 220.
constexpr Vector2 kTile{156, 107};
// Used between tiles and also above the first row and below the last one.
constexpr float kGap = 10;

// Makes the tiles and hands their images to the script by index. No sprite is set here, so a tile
// gets its picture through screen.categorias.
void buildGrid(GameObject& root, categoriasScript& screen) {
  // The lower inset clears the Play button, whose top is 120 + 92 = 212 above the banner space;
  // the upper one clears the hint, which ends at 114 + 44 = 158.
  GameObject& grid = fill(root.createChild("Grid"), 14, 225 + look::kBannerSpace, 14, 172);
  panel(grid, look::kPanelDark);
  GameObject& content = scrollContent(grid);
  // Rounds up so that a part-filled last row still gets its height: 30 categories give 32 / 3 = 10
  // rows, and 31 would give 11.
  int rows = (kCategories + kColumns - 1) / kColumns;
  // Ten rows come to 10 * 117 + 10 = 1180 units of scrolling height.
  content.rect().sizeDelta = {0, rows * (kTile.y + kGap) + kGap};

  // The slots must exist before the loop, which writes to them by index.
  screen.categorias.assign(kCategories, nullptr);
  for (int i = 0; i < kCategories; ++i) {
    // The column number minus one centres the three columns, at x = -166, 0 and 166. Tile 4 is in
    // column 1 of row 1, so it lands at x = 0, y = -10 - 117 = -127.
    float x = static_cast<float>(i % kColumns - 1) * (kTile.x + kGap);
    float y = -kGap - static_cast<float>(i / kColumns) * (kTile.y + kGap);
    GameObject& tile =
        place(content.createChild("marcarCategoria" + std::to_string(i)), kTop, {x, y}, kTile);
    auto& picture = tile.AddComponent<engine::Image>();
    picture.preserveAspect = true;
    screen.categorias[static_cast<size_t>(i)] = &picture;
    // The index is captured by value, since the loop variable changes and is gone by the time of a
    // tap.
    tile.AddComponent<engine::Button>().onClick.AddListener(
        [&screen, i] { screen.marcarCategoria(i); });
  }
}

// A round badge with an icon, as the video offer and its thank-you wear on top.
void badge(GameObject& parent, const char* sprite, Color colour) {
  GameObject& ring = place(parent.createChild("Badge"), kTop, {0, -46}, {140, 140});
  icon(ring, "UI/circle", colour);
  icon(fill(ring.createChild("Icon"), 34, 34, 34, 34), sprite, look::kPanelDark);
}

// Both messages fill the same card, so one has to be hidden while the other shows. The returned
// message is left active and hiding it is up to the caller. Texts come in pairs, English before
// Spanish.
GameObject& buildMessage(GameObject& card, const char* name, const char* sprite, Color colour,
                         std::string title, std::string titulo, std::string text,
                         std::string texto) {
  GameObject& message = fill(card.createChild(name));
  badge(message, sprite, colour);
  GameObject& heading = place(message.createChild("Title"), kTop, {0, -206}, {420, 70});
  localLabel(heading, std::move(title), std::move(titulo), 46, look::kAccent);
  GameObject& body = place(message.createChild("Text"), kTop, {0, -284}, {410, 130});
  localLabel(body, std::move(text), std::move(texto), 30, look::kCream);
  return message;
}

// Every video allows one more category, so once a reward has been granted the offer comes back
// for the next one: its watch button waits for a new video, which the networks are asked for.
void offerAnotherVideo(videoIncentivado& offer) {
  // With no thank-you on show there was no reward to follow up, and an offer that is still waiting
  // keeps its button as it is.
  if (!offer.panelVideoRewarded->activeSelf()) return;
  offer.panelVideoRewarded->SetActive(false);
  offer.panelVideoRewarded2->SetActive(true);
  // Disabled before the request, so the button cannot be pressed on the strength of the video just
  // watched.
  offer.botonVideo->interactable = false;
  if (PubliController::publiController) PubliController::publiController->cargarIncentivado();
}

void buildVideoPanel(GameObject& root, categoriasScript& screen) {
  GameObject& shade = fill(root.createChild("panelVideo"));
  plate(shade, look::kPanelDark.withAlpha(0.85f));  // also keeps touches off the grid
  screen.panelVideo = &shade;
  // On the screen itself, not the hidden panel, so it is there from the moment the screen opens.
  auto& offer = root.AddComponent<videoIncentivado>();

  GameObject& card = place(shade.createChild("Card"), kCentre, {0, 20}, {470, 560});
  panel(card, look::kPanel);
  toastMessage& toast = screenToast(shade, 60 + look::kBannerSpace);  // after the card: over it
  // The field with the 2 holds the offer, and panelVideoRewarded holds the thank-you;
  // offerAnotherVideo relies on this.
  offer.panelVideoRewarded2 = &buildMessage(
      card, "Oferta", "UI/icon_play", look::kAccent, "One more category?", "¿Una categoría más?",
      "Up to 3 categories at once, and one more for every video you watch.",
      "Hasta 3 categorías a la vez, y una más por cada vídeo que veas.");
  // VerVideo is passed on as a callback instead of being run by the press itself.
  auto& watch =
      textButton(*offer.panelVideoRewarded2, "VerVideo", "Watch video", "Ver vídeo", look::kAccent,
                 [&offer, &toast] { watchRewardedVideo(&toast, [&offer] { offer.VerVideo(); }); });
  place(watch.gameObject(), kBottom, {0, 40}, {360, 92});
  watch.interactable = false;  // until a network has a video
  offer.botonVideo = &watch;

  offer.panelVideoRewarded = &buildMessage(card, "Gracias", "UI/icon_check", look::kGood, "Thanks!",
                                           "¡Gracias!", "You can switch on one more category now.",
                                           "Ya puedes activar una categoría más.");
  offer.panelVideoRewarded->SetActive(false);

  GameObject& close = place(card.createChild("cerrarPanelVideo"), kTopRight, {-14, -14}, {64, 64});
  icon(close, "UI/circle", look::kPanelDark).raycastTarget = true;
  icon(fill(close.createChild("Icon"), 16, 16, 16, 16), "UI/icon_close", look::kCream);
  auto& closing = close.AddComponent<engine::Button>();
  // Closing also resets the card, so the panel shows the offer when it is next opened after a
  // reward.
  closing.onClick.AddListener([&shade, &offer] {
    shade.SetActive(false);
    offerAnotherVideo(offer);
  });
  engine::backPresses(closing);

  shade.SetActive(false);
}

}  // namespace

void buildCategoriesScreen(engine::World& world) {
  GameObject& root = fill(world.CreateObject("Categorias"));
  auto& screen = root.AddComponent<categoriasScript>();
  root.AddComponent<CameraWarmUp>();  // the round is chosen here

  GameObject& title = place(root.createChild("Title"), kTop, {0, -30}, {480, 84});
  localLabel(title, "Categories", "Categorías", 60, look::kAccent);
  GameObject& hint = place(root.createChild("Hint"), kTop, {0, -114}, {480, 44});
  localLabel(hint, "Tap the ones you want to play", "Toca las que quieras jugar", 28, look::kCream);

  buildGrid(root, screen);

  auto& start = textButton(root, "startGame", "Play", "Jugar", look::kAccent,
                           [&screen] { screen.startGame(); });
  place(start.gameObject(), kBottom, {0, 120 + look::kBannerSpace}, {420, 92});
  auto& more = textButton(root, "abrirPanelVideo", "More categories", "Más categorías",
                          look::kButton, [&screen] { screen.VerVideo(); });
  // Spans -210 to 40, and Back spans 60 to 210, so together with the gap of 20 they are as wide as
  // the Play button above.
  place(more.gameObject(), kBottom, {-85, 28 + look::kBannerSpace}, {250, 78});
  auto& back =
      textButton(root, "back", "Back", "Volver", look::kMuted, [&screen] { screen.back(); });
  place(back.gameObject(), kBottom, {135, 28 + look::kBannerSpace}, {150, 78});
  engine::backPresses(back);

  buildVideoPanel(root, screen);
}

}  // namespace frente
