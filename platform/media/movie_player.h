#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/vec.h"

namespace engine {

class MovieDecoder;
class MovieSound;
class RawImage;
class Image;
class Text;
class World;

enum class MovieControls { Full, Hidden };
enum class MovieScaling { AspectFit, AspectFill, Fill };

// Plays a film full screen, as services().moviePlayer.
class MoviePlayer {
 public:
  virtual ~MoviePlayer() = default;
  // Opens the player, playing from the start. A file that cannot be played is logged and
  // nothing opens; then false.
  virtual bool play(const std::filesystem::path& file, Color background, MovieControls controls,
                    MovieScaling scaling) = 0;

  // A device with no movie player: nothing opens, and the log says so.
  static MoviePlayer& none();
};

class MoviePlayerView;

// The game's own player, in both backends: the film over everything on the screen of the run's
// world, on a background colour, with play/pause, a seek bar between the elapsed and the total
// time, and close; the back key closes it too. Time runs unscaled, so a paused game does not stop
// the film. Sound goes to the speakers when the player has sound (the window); headless it is
// silent.
class InGameMoviePlayer final : public MoviePlayer {
 public:
  InGameMoviePlayer(bool sound, std::string font) : sound_(sound), font_(std::move(font)) {}
  bool play(const std::filesystem::path& file, Color background, MovieControls controls,
            MovieScaling scaling) override;

 private:
  // The bar along the bottom (play/pause, the times and the seek bar) and the close button.
  void addControls(GameObject& root, MoviePlayerView& view, double duration) const;

  bool sound_;
  std::string font_;
};

// The open player, on its own object at the top of the screen ("MoviePlayer"). Its controls are
// named "MoviePlayPause", "MovieSeekBar" (a slider), "MovieElapsed", "MovieTotal" and
// "MovieClose"; the picture is "MovieFilm".
class MoviePlayerView : public Component {
 public:
  MoviePlayerView();
  ~MoviePlayerView() override;

  double position() const { return position_; }
  double duration() const;
  bool paused() const { return paused_; }
  void togglePause();
  void seekTo(double seconds);
  void close();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class InGameMoviePlayer;
  void show();

  std::unique_ptr<MovieDecoder> decoder_;
  std::unique_ptr<MovieSound> sound_;
  RawImage* film_ = nullptr;
  Image* playPauseIcon_ = nullptr;
  GameObject* seekFill_ = nullptr;
  GameObject* seekKnob_ = nullptr;
  Text* elapsed_ = nullptr;
  class Slider* seekBar_ = nullptr;
  double position_ = 0;
  bool paused_ = false;
  bool closed_ = false;
  Subscription back_, screenChange_;
};

}  // namespace engine
