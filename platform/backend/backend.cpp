/*
 * Runs the scenario and saves its screenshots for the derived backends, which supply the drawn
 * frame and put it on show. play() hands the scenario over, playScenario() advances it by the
 * unscaled clock, and present() collects the shots it has asked for. They are written before
 * showFrame(), because the drawn picture is readable only until then.
 */
#include "platform/backend/backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <iostream>

#include "platform/backend/scenario_player.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/media/main_view.h"

namespace engine {
namespace {

// Writes a surface as PNG, creating the folder; false (and a log line) on failure.
bool savePng(SDL_Surface* surface, const std::filesystem::path& file) {
  std::error_code ec;
  // The error code keeps this call from throwing; a folder that could not be made shows up as a
  // failed save below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (IMG_SavePNG(surface, file.c_str()) != 0) {
    Log::error("Screenshot " + file.string() + " could not be written: " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace

Backend::Backend(int fps) : step_(1.0 / (fps > 0 ? fps : 60)) {}
Backend::~Backend() = default;

void Backend::play(std::unique_ptr<ScenarioPlayer> player, std::filesystem::path shotDir,
                   bool announce) {
  player_ = std::move(player);
  shotDir_ = std::move(shotDir);
  announce_ = announce;
}

Backend::Frame Backend::playScenario() {
  if (!player_) return Frame::Go;
  switch (player_->step(Time::unscaledTime())) {
    case ScenarioPlayer::Status::Failed:
      // A failed step stops the run without drawing the frame, whereas a finished scenario still
      // gets its last one drawn.
      std::cerr << "frente: " << player_->failure() << '\n';
      exitStatus_ = 3;
      return Frame::Stop;
    case ScenarioPlayer::Status::Finished:
      return Frame::Last;
    case ScenarioPlayer::Status::Running:
      break;
  }
  return Frame::Go;
}

void Backend::present() {
  if (player_) {
    for (auto& shot : player_->takeShots()) {
      // With the folder "out", the name "a.png" becomes "out/a.png"; an absolute path is used
      // unchanged.
      auto file = shot.is_absolute() ? shot : shotDir_ / shot;
      if (saveScreenshot(file)) screenshotSaved(shot, file);
    }
  }
  showFrame();
}

void Backend::screenshotSaved(const std::filesystem::path&, const std::filesystem::path& file) {
  if (announce_) std::cout << "Screenshot of the demo round: " << file.string() << '\n';
}

bool Backend::saveScreenshot(const std::filesystem::path& file) {
  const RenderedFrame& frame = drawnFrame();
  int pitch = 0;
  const uint8_t* rows = frame.pixels(pitch);
  if (!rows) return false;
  // The picture is only read: the surface wraps the rows without copying them.
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rows), frame.width(), frame.height(),
                                         32, pitch, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && savePng(shot, file);
  // Freeing accepts null, and the rows stay with the frame because the surface only borrowed them.
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
