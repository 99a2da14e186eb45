// The do-nothing media services: what a services slot gives while the run has bound nothing
// into it (a test, or a headless run for what it leaves unbound). The share sheet's is its
// logging sheet, which headless runs bind too (share_sheet.cpp).
#include "platform/core/log.h"
#include "platform/media/address_opener.h"
#include "platform/media/cameras.h"
#include "platform/media/clipboard.h"
#include "platform/media/gallery.h"
#include "platform/media/microphones.h"
#include "platform/media/movie_player.h"
#include "platform/media/recorders.h"
#include "platform/media/sounds.h"

namespace engine {

// Like the other none() functions here, this makes its object on the first call, which C++ guards
// against concurrent callers, and returns that same object from then on.
AddressOpener& AddressOpener::none() {
  struct NoOpener final : AddressOpener {
    bool open(std::string_view) override { return false; }
  };
  static NoOpener none;
  return none;
}

// The list is empty and open() gives null for every name, so a caller that opens a remembered name
// without listing first must still test the result.
Cameras& Cameras::none() {
  struct NoCameras final : Cameras {
    std::vector<CameraDevice> devices() override { return {}; }
    std::shared_ptr<CameraTexture> open(const std::string&, int, int) override { return nullptr; }
  };
  static NoCameras none;
  return none;
}

Clipboard& Clipboard::none() {
  struct NoClipboard final : Clipboard {
    bool setText(std::string_view) override { return false; }
    // Stays empty after setText() too, since that call keeps nothing and says so with false.
    std::string text() override { return {}; }
  };
  static NoClipboard none;
  return none;
}

Gallery& Gallery::none() {
  struct NoGallery final : Gallery {
    // The empty path tells the caller that nothing was saved; the video itself stays where it is.
    // The warning names it, so the log shows which film was left out.
    std::filesystem::path save(const std::filesystem::path& video, std::string_view) override {
      Log::warning("Gallery: none on this device; not saving " + video.string());
      return {};
    }
  };
  static NoGallery none;
  return none;
}

Microphones& Microphones::none() {
  struct NoMicrophones final : Microphones {
    // With no device in the list there is nothing to start, so callers must not take a first
    // element for granted.
    std::vector<std::shared_ptr<AudioDevice>> devices() override { return {}; }
  };
  static NoMicrophones none;
  return none;
}

MoviePlayer& MoviePlayer::none() {
  struct NoPlayer final : MoviePlayer {
    // Returns at once, without waiting for the length of a film; false tells the caller that no
    // playback has begun.
    bool play(const std::filesystem::path& file, Color, MovieControls, MovieScaling) override {
      Log::warning("Movie player: none on this device; not playing " + file.string());
      return false;
    }
  };
  static NoPlayer none;
  return none;
}

Recorders& Recorders::none() {
  struct NoRecorders final : Recorders {
    // Null whatever the size or rate asked for, so the result must be tested before use.
    std::unique_ptr<MP4Recorder> create(int, int, float, int, int, int, int) override {
      return nullptr;
    }
  };
  static NoRecorders none;
  return none;
}

Sounds& Sounds::none() {
  struct NoSounds final : Sounds {
    // Fails without a log line, unlike the gallery and the movie player above.
    bool play(std::string_view) override { return false; }
  };
  static NoSounds none;
  return none;
}

}  // namespace engine
