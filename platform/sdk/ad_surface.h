#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/simulated_network.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Color;
}  // namespace engine

// What the simulated networks draw: banner strips and full-screen cards under the World's
// persistent root, so they survive screen loads and lie on top of the screen; cards lie on top
// of banners.
namespace engine::sdk::detail {

// Sizes are in the networks' points: a 360-point-wide phone on the 540-unit-wide canvas.
inline constexpr float kUnitsPerPoint = 1.5f;

struct BannerLook {
  std::string name;   // object name, e.g. "bannerAdmob"
  std::string title;  // "AdMob test banner"
  std::string detail;
  float widthPoints = 0;           // 0: the screen's width; every banner is 50 points high
  std::optional<float> topPoints;  // top edge below the top of the screen; none: on the bottom
  float horizontalAnchor = 0.5f;   // 0 at the left edge, 0.5 centred
  std::function<void()> onTap;     // empty: the banner takes no taps
};

struct CardLook {
  std::string name;  // object name of the whole card
  std::string title;
  std::string detail;
  std::string closeName;  // the close button
  std::function<void()> onClose;
  std::string clickName;  // the ad itself as a button; empty: not tappable
  std::function<void()> onClick;
  // A video: a countdown of this many unscaled seconds, `onVideoEnd` when it runs out.
  double videoSeconds = 0;
  bool rewarded = false;  // the countdown speaks of a reward
  std::function<void()> onVideoEnd;
};

// A rounded, sliced picture of `colour` on the object, as the simulated ads' panels and buttons.
Image& roundedImage(GameObject& o, Color colour);
// A label filling the band between `bottom` and `top` (fractions of the parent's height), in the
// game's font, shrinking to fit.
Text& bandLabel(GameObject& parent, const std::string& text, float bottom, float top, float size,
                Color colour);

// One visible piece of a simulated ad. Showing replaces what it showed before; it forgets its
// object when the world destroys it, and removes it when it goes itself.
class AdSurface {
 public:
  explicit AdSurface(SimulatedNetwork network) : network_(network) {}
  ~AdSurface() { remove(); }
  AdSurface(const AdSurface&) = delete;
  AdSurface& operator=(const AdSurface&) = delete;

  // False, with a log line, when no world runs.
  bool showBanner(const BannerLook& look);
  bool showCard(const CardLook& look);
  void remove();
  bool shown() const { return object_ != nullptr; }
  // Hides or shows again what is shown, without destroying it.
  void setVisible(bool visible);

 private:
  friend class SurfaceWatch;
  GameObject* begin(const std::string& name, bool card);

  SimulatedNetwork network_;
  GameObject* object_ = nullptr;
};

}  // namespace engine::sdk::detail
