/*
 * Builds the full-screen film player as a tree of UI objects and runs it from frame to frame.
 * play() opens the decoder, creates the objects and hands the decoder and sound to a
 * MoviePlayerView on the root. The view's position_ is the clock: Update advances it, seekTo sets
 * it, and show() brings picture, sound queue and controls in line with it. The pointers to
 * controls stay null when the controls are hidden, so show() and Update test them.
 */
#include "platform/media/movie_player.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/device/back_key.h"
#include "platform/media/movie_decoder.h"
#include "platform/media/movie_sound.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

constexpr float kBarHeight = 150;
constexpr float kIconSize = 76;
constexpr Color kTrack{1, 1, 1, 0.3f};
constexpr Color kShade{0, 0, 0, 0.55f};

// "1:05" for 65 seconds.
std::string clockText(double seconds) {
  // Negative times count as 0 and fractions are cut off, so 59.9 gives "0:59". Minutes run past
  // 59: 3725 seconds gives "62:05".
  int whole = static_cast<int>(std::max(0.0, seconds));
  std::string s = std::to_string(whole % 60);
  return std::to_string(whole / 60) + ":" + (s.size() < 2 ? "0" + s : s);
}

GameObject& child(GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                  Vector2 size) {
  GameObject& o = parent.createChild(name);
  o.rect().anchor(anchor, position, size);
  return o;
}

Image& iconOn(GameObject& o, const char* sprite) {
  auto& image = o.AddComponent<Image>();
  image.sprite = Resources::sprite(sprite);
  image.preserveAspect = true;
  return image;
}

Text& labelOn(GameObject& o, const std::string& font, std::string text, TextAnchor align) {
  auto& t = o.AddComponent<Text>();
  t.font = Resources::font(font);
  t.text = std::move(text);
  t.fontSize = 30;
  t.alignment = align;
  t.bestFit = true;
  return t;
}

// The disc is the part that takes touches; the glyph on top lets them through so that it does not
// cover the button. `icon` may be null; play/pause passes it because its sprite changes later.
Button& roundButton(GameObject& o, const char* sprite, Image** icon) {
  auto& disc = iconOn(o, "UI/circle");
  disc.color = kShade;
  auto& button = o.AddComponent<Button>();
  button.targetGraphic = &disc;
  GameObject& glyph = o.createChild("Icon");
  glyph.rect().stretch(18, 18, 18, 18);
  Image& image = iconOn(glyph, sprite);
  image.raycastTarget = false;
  if (icon) *icon = &image;
  return button;
}

}  // namespace

// The callbacks hold `view` by reference. That works because the view sits on `root` and the
// controls are below it in the same tree.
void InGameMoviePlayer::addControls(GameObject& root, MoviePlayerView& view,
                                    double duration) const {
  GameObject& bar = root.createChild("MovieControls");
  bar.rect().anchorMin = {0, 0};
  bar.rect().anchorMax = {1, 0};
  bar.rect().pivot = {0.5f, 0};
  bar.rect().sizeDelta = {0, kBarHeight};
  bar.AddComponent<Image>().color = kShade;

  GameObject& playPause = child(bar, "MoviePlayPause", {0, 0.5f}, {24, 0}, {84, 84});
  roundButton(playPause, "UI/icon_pause", &view.playPauseIcon_).onClick.AddListener([&view] {
    view.togglePause();
  });

  GameObject& elapsed = child(bar, "MovieElapsed", {0, 0.5f}, {120, 0}, {80, 50});
  view.elapsed_ = &labelOn(elapsed, font_, "0:00", TextAnchor::MiddleLeft);
  GameObject& total = child(bar, "MovieTotal", {1, 0.5f}, {-20, 0}, {80, 50});
  labelOn(total, font_, clockText(duration), TextAnchor::MiddleRight);

  // The bar between the two times; a tall touch area around a thin track.
  GameObject& seek = bar.createChild("MovieSeekBar");
  seek.rect().anchorMin = {0, 0.5f};
  seek.rect().anchorMax = {1, 0.5f};
  seek.rect().sizeDelta = {-330, 70};  // from 210 units to 120 short of the right edge
  // With a centred pivot, 330 less width takes 165 off each side, and the shift of 45 makes that
  // 165 + 45 = 210 on the left and 165 - 45 = 120 on the right.
  seek.rect().anchoredPosition = {45, 0};
  // Fully transparent: it is there to give the tall area something to touch.
  seek.AddComponent<Image>().color = {0, 0, 0, 0};
  view.seekBar_ = &seek.AddComponent<Slider>();
  // The slider's value is a fraction of the film: 0.25 of an 80 second film seeks to 20 seconds.
  view.seekBar_->onMove = [&view](float value) { view.seekTo(value * view.duration()); };
  GameObject& track = seek.createChild("Track");
  track.rect().anchorMin = {0, 0.5f};
  track.rect().anchorMax = {1, 0.5f};
  track.rect().sizeDelta = {0, 10};
  auto& trackImage = track.AddComponent<Image>();
  trackImage.color = kTrack;
  trackImage.raycastTarget = false;
  view.seekFill_ = &track.createChild("Played");
  // Both anchors start at the left edge and the size adds nothing, so the fill has no width;
  // show() then widens it by moving only anchorMax.x to the played fraction.
  view.seekFill_->rect().anchorMin = {0, 0};
  view.seekFill_->rect().anchorMax = {0, 1};
  view.seekFill_->rect().pivot = {0, 0.5f};
  view.seekFill_->rect().sizeDelta = {0, 0};
  view.seekFill_->AddComponent<Image>().raycastTarget = false;
  view.seekKnob_ = &child(track, "Knob", {0, 0.5f}, {0, 0}, {30, 30});
  // Centres the knob on the played point, instead of hanging it from one edge.
  view.seekKnob_->rect().pivot = {0.5f, 0.5f};
  iconOn(*view.seekKnob_, "UI/circle").raycastTarget = false;

  GameObject& close = child(root, "MovieClose", {1, 1}, {-24, -24}, {kIconSize, kIconSize});
  roundButton(close, "UI/icon_close", nullptr).onClick.AddListener([&view] { view.close(); });
}

bool InGameMoviePlayer::play(const std::filesystem::path& file, Color background,
                             MovieControls controls, MovieScaling scaling) {
  World* world = services().world;
  if (!world) return false;
  std::string error;
  // Opened before any object is created, so a file that fails leaves nothing behind in the world.
  auto decoder = MovieDecoder::open(file, error);
  if (!decoder) {
    Log::error("Movie player: cannot play " + file.string() + ": " + error);
    return false;
  }
  World::BuildScope scope(*world);
  GameObject& root = world->persistentRoot().createChild("MoviePlayer");
  root.rect().stretch();
  auto& plate = root.AddComponent<Image>();  // takes every touch: the game is behind it
  plate.color = background;
  auto& view = root.AddComponent<MoviePlayerView>();

  GameObject& film = root.createChild("MovieFilm");
  film.rect().stretch();
  view.film_ = &film.AddComponent<RawImage>();
  view.film_->raycastTarget = false;
  // Fill leaves the film stretched over the whole root, whatever its shape; the other two modes
  // keep its proportions.
  if (scaling != MovieScaling::Fill) {
    auto& fitter = film.AddComponent<AspectRatioFitter>();
    fitter.aspectMode = scaling == MovieScaling::AspectFit
                            ? AspectRatioFitter::Mode::FitInParent
                            : AspectRatioFitter::Mode::EnvelopeParent;
    // The cast avoids whole-number division: 1920 by 1080 gives about 1.78 instead of 1. The
    // decoder guarantees a height above zero.
    fitter.aspectRatio = static_cast<float>(decoder->width()) / decoder->height();
  }

  // The controls and the sound read from the decoder, so both come before it is moved into the
  // view.
  if (controls == MovieControls::Full) addControls(root, view, decoder->duration());

  if (sound_ && decoder->hasSound())
    view.sound_ = std::make_unique<MovieSound>(decoder->sampleRate(), decoder->channels());
  view.decoder_ = std::move(decoder);
  // Puts the first picture on show at once, without waiting for the first Update.
  view.show();
  Log::write("Movie player: playing " + file.string());
  return true;
}

// Defined here because the header only declares MovieDecoder and MovieSound, and unique_ptr needs
// their full types to destroy them.
MoviePlayerView::MoviePlayerView() = default;
MoviePlayerView::~MoviePlayerView() = default;

double MoviePlayerView::duration() const {
  return decoder_ ? decoder_->duration() : 0;
}

// Both subscriptions call back into this view, so OnDestroy has to end them.
void MoviePlayerView::Start() {
  back_ = BackKey::pressed().subscribe([this] { close(); });
  // The player belongs to the screen it was opened on.
  screenChange_ =
      gameObject().world().sceneLoaded.subscribe([this](const std::string&) { close(); });
}

// Needs decoder_ and film_, which play() sets before its first call. The pixels are handed to the
// image only when decodeUntil reports a new picture.
void MoviePlayerView::show() {
  if (decoder_->decodeUntil(position_))
    film_->setPixels(decoder_->width(), decoder_->height(), decoder_->picture());
  if (sound_)
    sound_->queue(decoder_->takeSound());
  else
    decoder_->takeSound();
  double d = duration();
  // A film of unknown duration reports 0, which would divide by zero; its bar stays at the start.
  float played = d > 0 ? static_cast<float>(std::clamp(position_ / d, 0.0, 1.0)) : 0;
  if (seekFill_) seekFill_->rect().anchorMax.x = played;
  if (seekKnob_) seekKnob_->rect().anchorMin.x = seekKnob_->rect().anchorMax.x = played;
  if (elapsed_) elapsed_->text = clockText(position_);
  if (playPauseIcon_)
    playPauseIcon_->sprite = Resources::sprite(paused_ ? "UI/icon_play" : "UI/icon_pause");
}

void MoviePlayerView::Update() {
  if (closed_ || !decoder_) return;
  // While a finger holds the seek bar the clock stands still, so playback does not pull the
  // position away from the drag.
  if (!paused_ && !(seekBar_ && seekBar_->held())) {
    position_ = std::min(position_ + Time::unscaledDeltaTime(), duration());
    // The pictures can run out before the stated duration, so ended() counts as the end too and
    // the position jumps to the full length.
    if (position_ >= duration() || decoder_->ended()) {
      // At the end the film rests on its last picture; play starts it again.
      position_ = duration();
      paused_ = true;
      if (sound_) sound_->pause(true);
    }
  }
  show();
}

void MoviePlayerView::togglePause() {
  // Must come before the flag flips: at the end, paused_ and the full position together mean that
  // play was pressed to start over.
  if (paused_ && position_ >= duration()) seekTo(0);
  paused_ = !paused_;
  if (sound_) sound_->pause(paused_);
  show();
}

void MoviePlayerView::seekTo(double seconds) {
  position_ = std::clamp(seconds, 0.0, duration());
  decoder_->seek(position_);
  // Drops the queued sound of the old place. It has to happen before show(), which queues the
  // samples of the new one.
  if (sound_) sound_->clear();
  show();
}

void MoviePlayerView::close() {
  // The close button, the back key and a scene change can all ask for this; only the first request
  // acts, and Update does nothing afterwards.
  if (closed_) return;
  closed_ = true;
  if (sound_) sound_->pause(true);
  gameObject().world().Destroy(gameObject());
}

// Subscriptions go first so that no event reaches the view once its sound and decoder are
// released.
void MoviePlayerView::OnDestroy() {
  back_.reset();
  screenChange_.reset();
  sound_.reset();
  decoder_.reset();
}

}  // namespace engine
