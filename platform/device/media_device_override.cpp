/*
 * Checks one --device key and value and, if they are good, stores the result in
 * MediaDeviceSettings. applyMediaDeviceOverride chooses the branch by key; the number keys share
 * one strict parser, and refusals share one message builder. Each branch validates the whole value
 * before it writes, so a refused value leaves the settings as they were.
 */
#include "platform/device/media_device_override.h"

#include <charconv>
#include <vector>

namespace engine {
namespace {

using Result = std::optional<std::optional<std::string>>;

constexpr int kMaxCameraSide = 4096;

Result problem(std::string_view key, std::string_view value, std::string_view expected) {
  return std::optional<std::string>("--device " + std::string(key) + ": \"" + std::string(value) +
                                    "\" is not " + std::string(expected));
}

// The outer optional is filled and the inner one empty, meaning the key is known and the value was
// applied. A plain std::nullopt would mean an unknown key instead.
const Result kApplied = std::optional<std::string>();

std::optional<int> wholeNumber(std::string_view text, int min, int max) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the parse to end at the end of the text refuses "640px", and an empty text fails
  // with an error. Both bounds are allowed values.
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
    return std::nullopt;
  return value;
}

Result setCameras(MediaDeviceSettings& s, std::string_view value) {
  std::vector<bool> cameras;
  if (value != "none") {
    size_t start = 0;
    // With <= rather than <, an empty value or the empty item after a trailing comma still enters
    // the loop and is refused: "front," fails on its second item.
    while (start <= value.size()) {
      size_t comma = value.find(',', start);
      // For the last item comma is npos, so the count is larger than what is left and substr cuts
      // it to the end.
      std::string_view item = value.substr(start, comma - start);
      if (item != "front" && item != "rear")
        return problem("cameras", value, "a comma list of front and rear, or none");
      cameras.push_back(item == "front");
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  // "none" stores an empty list, which differs from leaving the optional unset.
  s.cameras = std::move(cameras);
  return kApplied;
}

Result setSize(MediaDeviceSettings& s, std::string_view value) {
  size_t x = value.find_first_of("xX");
  std::optional<int> w, h;
  if (x != std::string_view::npos) {
    w = wholeNumber(value.substr(0, x), 2, kMaxCameraSide);
    h = wholeNumber(value.substr(x + 1), 2, kMaxCameraSide);
  }
  // "640x480" passes; "641x480" fails for its odd width, and "640x480x2" because "480x2" is not a
  // whole number. The missing values are tested first, so the remainders never read an empty
  // optional.
  if (!w || !h || *w % 2 || *h % 2)
    return problem("camera_size", value,
                   "WIDTHxHEIGHT with even sides from 2 to " + std::to_string(kMaxCameraSide));
  s.cameraWidth = *w;
  s.cameraHeight = *h;
  return kApplied;
}

}  // namespace

Result applyMediaDeviceOverride(MediaDeviceSettings& s, std::string_view key,
                                std::string_view value) {
  if (key == "cameras") return setCameras(s, value);
  if (key == "camera_size") return setSize(s, value);
  if (key == "camera_rotation") {
    auto degrees = wholeNumber(value, 0, 270);
    if (!degrees || *degrees % 90) return problem(key, value, "0, 90, 180 or 270");
    s.cameraRotation = *degrees;
    return kApplied;
  }
  if (key == "camera_mirrored") {
    if (value != "0" && value != "1") return problem(key, value, "0 or 1");
    s.cameraMirrored = value == "1";
    return kApplied;
  }
  if (key == "camera_fails_after") {
    // 0 is refused here; it remains the default that stands for never.
    auto seconds = wholeNumber(value, 1, 86400);
    if (!seconds) return problem(key, value, "a whole number of seconds from 1 to 86400");
    s.cameraFailsAfter = *seconds;
    return kApplied;
  }
  if (key == "microphone") {
    if (value != "none" && value != "tone") return problem(key, value, "none or tone");
    s.microphone = value == "tone" ? MediaDeviceSettings::Microphone::Tone
                                   : MediaDeviceSettings::Microphone::None;
    return kApplied;
  }
  return std::nullopt;
}

}  // namespace engine
