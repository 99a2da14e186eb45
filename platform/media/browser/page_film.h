#pragma once

#include <filesystem>
#include <string>

#include "platform/core/event.h"
#include "platform/media/gallery.h"
#include "platform/media/movie_player.h"
#include "platform/media/share_sheet.h"
#include "platform/ui/graphic.h"

// The round's film in the page, on the browser's own machinery: the movie player is a <video>
// over the canvas (app/browser/movie_player.js); saving offers the film as a download and
// sharing goes through the Web Share API where the browser can share files
// (app/browser/film_sharing.js).
namespace engine {

class World;

// The film's MIME type by its name: "video/webm", else "video/mp4".
std::string filmType(const std::filesystem::path& film);

class PageMoviePlayer final : public MoviePlayer {
 public:
  bool play(const std::filesystem::path& file, Color background, MovieControls controls,
            MovieScaling scaling) override;
};

// The open player's place in the game ("MoviePlayer", over everything on the screen): a plate
// of the background colour that takes every touch, so nothing of the game under it answers;
// the page's <video> and its controls lie over it. Under the page's controls lie buttons of the
// game's player's names and places ("MoviePlayPause", "MovieClose"), which only the game's own
// taps (a scenario's) reach. The back key and another screen close it; the player's close
// button and a film the browser cannot play close it from the page.
class PageMovieView final : public Graphic {
 public:
  std::filesystem::path file;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void draw(Canvas& canvas, const Rect& rect) override;
  void close();

 private:
  bool closed_ = false;
  SDL_FRect placed_{};
  Subscription back_, screenChange_;
};

// Saving offers the film as a download under its own name: the browser keeps it with the
// player's downloads. Albums are the gallery's; a download has none.
class PageGallery final : public Gallery {
 public:
  std::filesystem::path save(const std::filesystem::path& video, std::string_view album) override;
};

// The system's share sheet with the film where the browser can share files, else the download.
// Nothing can take the film only when it cannot even be offered as a download.
class PageShareSheet final : public ShareSheet {
 public:
  explicit PageShareSheet(World& world) : world_(world) {}

 protected:
  void offer(const std::filesystem::path& video, Untaken untaken) override;

 private:
  World& world_;
};

// A film is being opened in the player, or is in the share sheet: a scenario, whose frames can
// outrun the browser, waits for it (a few seconds at most), so the game goes on from what the
// player would have seen.
bool pageFilmWaiting();

// Writes what came of the page's saves and shares (often later, when the player has answered
// the share sheet) into the game's log. Once a frame.
void logFilmSharing();

}  // namespace engine
