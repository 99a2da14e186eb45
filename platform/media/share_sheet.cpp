/*
 * Screens a video before it is offered: share() stops at a file that has a reason against it and
 * passes the others to the sheet's own offer().
 */
#include "platform/media/share_sheet.h"

#include "platform/core/log.h"
#include "platform/media/media_file.h"

namespace engine {
namespace fs = std::filesystem;

void ShareSheet::share(const fs::path& video, Untaken untaken) {
  if (auto reason = unplayableReason(video)) {
    Log::warning("Share sheet: not sharing " + video.string() + ": " + *reason);
    // `untaken` is not called here; the log alone tells of the refusal.
    return;
  }
  offer(video, std::move(untaken));
}

ShareSheet& ShareSheet::none() {
  static LoggedShareSheet sheet;
  return sheet;
}

// Drops the callback uncalled, so the caller hears nothing back.
void LoggedShareSheet::offer(const fs::path& video, Untaken) {
  Log::write("Share sheet: offering " + video.string() + " to the device's applications");
}

}  // namespace engine
