#include "platform/backend/backend.h"

#include <iostream>

#include "platform/backend/scenario_player.h"
#include "platform/core/time.h"

namespace engine {

Backend::Backend() = default;
Backend::~Backend() = default;

void Backend::play(std::unique_ptr<ScenarioPlayer> player, std::filesystem::path shotDir,
                   bool announce) {
  player_ = std::move(player);
  shotDir_ = std::move(shotDir);
  announce_ = announce;
}

Backend::Frame Backend::poll(UiInput& ui, const Canvas& canvas) {
  if (!pollEvents(ui, canvas)) return Frame::Stop;
  if (!player_) return Frame::Go;
  switch (player_->step(Time::unscaledTime())) {
    case ScenarioPlayer::Status::Failed:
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
      auto file = shot.is_absolute() ? shot : shotDir_ / shot;
      if (saveScreenshot(file) && announce_)
        std::cout << "Screenshot of the demo round: " << file.string() << '\n';
    }
  }
  showFrame();
}

}  // namespace engine
