/*
 * Builds the screen on which a round is played, from the countdown through the word signs to the
 * results. Four components share the root: NameGenerator runs the round, GestosJuego sits beside
 * it, MobileCam feeds the picture behind the signs and ReplayCam serves the video part of the
 * results. They are added first because the builders store widget pointers in them and the button
 * callbacks refer to them. The three layers are then stacked by order of creation, with the
 * results at the bottom, the round above them and the countdown on top. The round time and the
 * filming choice are read from the stored settings while the screen is being built.
 */
#include "game/gestos_juego.h"
#include "game/name_generator.h"
#include "game/score_list_object.h"
#include "keys/stored_settings.h"
#include "platform/core/world.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/back_action.h"
#include "platform/ui/raw_image.h"
#include "screens/rate_us_dialog.h"
#include "screens/screens.h"
#include "screens/video_panel.h"
#include "screens/widgets.h"
#include "shell/look.h"
#include "shell/rate_us.h"
#include "video/mobile_cam.h"
#include "video/replay_cam.h"

namespace frente {

using namespace widgets;
using engine::TextAnchor;

namespace {

// One row of the results list: the word on the left, its mark on the right.
GameObject& buildResultRow(GameObject& parent) {
  // Serves as the factory that NameGenerator keeps in its item field. The row comes back with an
  // empty word and the guessed mark, and its scoreListObject holds the label and the button for
  // later changes.
  GameObject& row = listRow(parent, "Row", 40, 40);
  auto& entry = row.AddComponent<scoreListObject>();
  // The right inset of 56 keeps the word clear of the mark, which takes up 34 + 20 = 54 units.
  GameObject& word = fill(row.createChild("Word"), 6, 0, 56, 0);
  entry.text = &label(word, "", 28, engine::Color::white(), TextAnchor::MiddleLeft);
  GameObject& mark = place(row.createChild("Mark"), {1, 0.5f}, {-20, 0}, {34, 34});
  auto& markImage = icon(mark, "Resultado/btn_acierto_score");
  // The mark is also a button, so its image has to take touches.
  markImage.raycastTarget = true;
  entry.btn = &mark.AddComponent<engine::Button>();
  return row;
}

// The word card; `upsideDown` turns it for the players across the table.
GameObject& buildSign(GameObject& parent, const char* name, Vector2 position, Vector2 size,
                      float textSize, bool upsideDown) {
  GameObject& card = place(parent.createChild(name), kCentre, position, size);
  panel(card, upsideDown ? look::kPanelDark : look::kPanel);
  GameObject& word = fill(card.createChild("Word"), 28, 18, 28, 18);
  auto& text = label(word, "", textSize, look::kCream);
  text.minSize = 28;
  // Turning just the word is enough, as it fills the card with equal insets on opposite sides.
  if (upsideDown) word.rect().localRotation = 180;
  return card;
}

// Lays out the results from top to bottom and gives the round its counters and its list, and the
// replay camera its dialog and its notice.
void buildResults(GameObject& root, NameGenerator& round, ReplayCam& cam) {
  GameObject& results = fill(root.createChild("Results"));
  GameObject& title = place(results.createChild("Title"), kTop, {0, -80}, {480, 90});
  localLabel(title, "Time's up!", "¡Se acabó el tiempo!", 64, look::kAccent);

  GameObject& tally = place(results.createChild("Tally"), kTop, {0, -190}, {460, 120});
  panel(tally, look::kPanel);
  for (bool guessed : {true, false}) {
    // The guessed half is centred at -115 and the passed half at 115. The mark goes 45 to the left
    // of that and the count 30 to the right, so the guessed pair sits at -160 and -85.
    float x = guessed ? -115 : 115;
    GameObject& mark = place(tally.createChild(guessed ? "GuessedMark" : "PassedMark"), kCentre,
                             {x - 45, 0}, {70, 70});
    icon(mark, guessed ? "Resultado/btn_acierto_score" : "Resultado/btn_fallo_score");
    GameObject& count = place(tally.createChild(guessed ? "correctas" : "incorrectas"), kCentre,
                              {x + 30, 0}, {90, 90});
    // The label's address goes into correctas or incorrectas, chosen by the same flag that picks
    // the sprite and the colour.
    auto& text = label(count, "0", 72, guessed ? look::kGood : look::kBad, TextAnchor::MiddleLeft);
    (guessed ? round.correctas : round.incorrectas) = &text;
  }

  // A filmed round keeps room under the list for the video panel.
  float listBottom = keys::RecordVideo.get() == 1 ? 370 : 250;
  // The Play again button ends at 150 + 96 = 246, so an inset of 250 just clears it; a filmed
  // round gets 120 units more. At the top, 330 stays below the tally, which ends at 190 + 120 =
  // 310.
  GameObject& list = fill(results.createChild("PassThroughResultsList"), 40, listBottom, 40, 330);
  panel(list, look::kPanelDark);
  GameObject& content = scrollContent(list);
  // The content object doubles as the spawn point for the rows.
  round.content = &content;
  round.SpawnPoint = &content;
  round.item = buildResultRow;

  auto& again = textButton(results, "playAgain", "Play again", "Otra vez", look::kAccent,
                           [&round] { round.playAgain(); });
  place(again.gameObject(), kBottom, {0, 150}, {420, 96});
  auto& fresh = textButton(results, "newGame", "New game", "Nueva partida", look::kButton,
                           [&round] { round.newGame(); });
  place(fresh.gameObject(), kBottom, {-85, 50}, {250, 80});
  // Back leaves the film behind: it is deleted on the way out.
  auto& back = textButton(results, "back", "Back", "Volver", look::kMuted, [&round, &cam] {
    // The film is dealt with before round.back() leaves the screen.
    cam.AtrasPulsado();
    round.back();
  });
  place(back.gameObject(), kBottom, {135, 50}, {150, 80});
  engine::backPresses(back);

  buildVideoPanel(results, cam);
  cam.rateUsPanel = &buildRateUsDialog(results).gameObject();  // over everything else
  // Created after the rating dialog, so a notice lies over it as well.
  cam.aviso = &screenToast(results, 150);
}

// The players, seen by the front camera, fill the screen behind the word signs.
void buildCameraBackground(GameObject& score, MobileCam& camera) {
  // Has to be the first child of the score panel, so that the timer, signs and hints made later
  // lie in front of it.
  GameObject& picture = fill(score.createChild("CameraBackground"));
  camera.background = &picture.AddComponent<engine::RawImage>();
  camera.background->raycastTarget = false;
  camera.fit = &picture.AddComponent<engine::AspectRatioFitter>();
  // Covers the whole parent without distorting the picture and lets the excess run over the edges.
  // A 640 x 480 picture in a 540 x 960 area, for example, would be scaled by 2 to 1280 x 960.
  camera.fit->aspectMode = engine::AspectRatioFitter::Mode::EnvelopeParent;
  camera.frontFacing = true;
}

void buildRoundPanel(GameObject& root, NameGenerator& round, MobileCam& camera) {
  GameObject& score = fill(root.createChild("panelScore"));
  // Lies behind the camera picture, so the panel has a background of its own when there is no
  // picture to show.
  plate(score, look::kBackground);
  round.panelScore = &score;
  buildCameraBackground(score, camera);

  GameObject& timer = place(score.createChild("Timer"), kTop, {0, -40}, {200, 110});
  panel(timer, look::kPanelDark);
  GameObject& clock = fill(timer.createChild("reloj"), 10, 5, 10, 5);
  // Starts at the stored round length, so the clock already reads correctly before the first tick.
  round.reloj = &label(clock, std::to_string(keys::Tiempo.get()), 76, look::kAccent);

  // The upside-down copy is the smaller sign and sits above the main one; both are filled by the
  // round through their own pointers.
  round.cartelCopia = &buildSign(score, "cartelCopia", {0, 290}, {460, 170}, 56, true);
  round.cartel = &buildSign(score, "cartel", {0, -70}, {500, 420}, 104, false);

  // Guessed is on the left and passed on the right, the same sides as in the results tally.
  for (bool guessed : {true, false}) {
    GameObject& hint = place(score.createChild(guessed ? "HintGuessed" : "HintPassed"), kBottom,
                             {guessed ? -125.f : 125.f, 70}, {235, 110});
    // The hints are for reading, so they let touches through to what lies behind them.
    panel(hint, look::kPanel.withAlpha(0.6f)).raycastTarget = false;
    GameObject& mark = place(hint.createChild("Mark"), {0, 0.5f}, {16, 0}, {56, 56});
    icon(mark, guessed ? "Resultado/btn_acierto_score" : "Resultado/btn_fallo_score");
    GameObject& text = fill(hint.createChild("Text"), 84, 10, 12, 10);
    if (guessed)
      localLabel(text, "Got it!\nTilt down", "¡Acertada!\nHacia abajo", 28, look::kCream,
                 TextAnchor::MiddleLeft);
    else
      localLabel(text, "Pass\nTilt up", "Paso\nHacia arriba", 28, look::kCream,
                 TextAnchor::MiddleLeft);
  }
}

// Covers the screen with the instructions and a large number that the round changes through
// preTimer; the 5 is what shows until then.
void buildCountdown(GameObject& root, NameGenerator& round) {
  GameObject& loading = fill(root.createChild("panelLoading"));
  plate(loading, look::kPanelDark);  // hides the first word until the round starts
  round.panelLoading = &loading;
  GameObject& title = place(loading.createChild("Title"), kCentre, {0, 300}, {480, 100});
  localLabel(title, "Get ready!", "¡Prepárate!", 72, look::kAccent);
  GameObject& ring = place(loading.createChild("Ring"), kCentre, {0, 40}, {300, 300});
  icon(ring, "UI/circle", look::kPanel);
  GameObject& number = fill(ring.createChild("preTimer"), 20, 20, 20, 20);
  round.preTimer = &label(number, "5", 200, look::kCream);
  GameObject& hint = place(loading.createChild("Hint"), kCentre, {0, -250}, {460, 160});
  localLabel(hint,
             "Put the phone on your forehead, screen facing your friends. Tilt down when you "
             "guess, up to pass, or swipe right and left.",
             "Ponte el móvil en la frente, con la pantalla hacia tus amigos. Inclínalo hacia "
             "abajo si aciertas, hacia arriba para pasar, o desliza a derecha e izquierda.",
             28, look::kCream);
}

}  // namespace

void buildRoundScreen(engine::World& world) {
  GameObject& root = fill(world.CreateObject("Round"));
  auto& round = root.AddComponent<NameGenerator>();
  root.AddComponent<GestosJuego>();
  auto& camera = root.AddComponent<MobileCam>();
  auto& cam = root.AddComponent<ReplayCam>();
  // The order of these three calls sets what covers what. Building the countdown earlier would
  // leave the first word in view before the start.
  buildResults(root, round, cam);
  buildRoundPanel(root, round, camera);
  buildCountdown(root, round);
}

}  // namespace frente
