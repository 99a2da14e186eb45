/*
 * Draws simulated ads as ordinary UI objects, either a banner strip or a full-screen card, one at
 * a time per surface. showBanner() and showCard() both go through begin(), which removes the
 * previous object, creates the next in its layer and records it in object_. A watch component on
 * that object clears object_ when the object is destroyed from elsewhere, so the surface keeps no
 * dangling pointer. Taps, closing and the end of a video are passed to the callbacks of the look;
 * the close button removes nothing by itself.
 */
#include "platform/sdk/ad_surface.h"

#include <cmath>

#include "platform/core/component.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/sdk/simulated_load.h"
#include "platform/ui/back_action.h"
#include "platform/ui/button.h"
#include "platform/ui/covering_view.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine::sdk::detail {

// Tells its surface when the world takes the object away (a close, the end of the run).
class SurfaceWatch : public Component {
 public:
  // Set by begin() and cleared by remove(), after which the object's destruction no longer touches
  // the surface.
  AdSurface* owner = nullptr;
  void OnDestroy() override {
    if (owner) owner->object_ = nullptr;
  }
};

namespace {

// Colours close to the game's own, so the test ads look at home.
constexpr Color kShade = Color::hex(0x1A1D3B, 0.94f);
constexpr Color kPanel = Color::hex(0x343A72);
constexpr Color kStrip = Color::hex(0xF8EDD4);
constexpr Color kInk = Color::hex(0x1A1D3B);
constexpr Color kAccent = Color::hex(0xFFC93C);
constexpr Color kMuted = Color::hex(0xA9ADD6);
constexpr Color kClose = Color::hex(0xFF7A59);
constexpr const char* kFont = "FredokaOne-Regular";
constexpr double kSlack = 1e-6;
constexpr float kBannerHeightPoints = 50;
constexpr const char* kBannerLayer = "SimulatedAdBanners";
constexpr const char* kCardLayer = "SimulatedAdCards";

// Add after the object's Image, which becomes the button's target graphic.
Button& pressable(GameObject& o, std::function<void()> action) {
  auto& button = o.AddComponent<Button>();
  button.onClick.AddListener(std::move(action));
  return button;
}

// The countdown of a video ad, on unscaled time from the moment it shows.
class VideoCountdown : public Component {
 public:
  Text* text = nullptr;
  double startedAt = 0;
  double seconds = 0;
  bool rewarded = false;
  std::function<void()> onEnd;

  void Update() override {
    if (ended_) return;
    // Computed from the clock rather than summed per frame, so long or skipped frames add no
    // drift.
    double left = seconds - (Time::unscaledTime() - startedAt);
    if (left > kSlack) {
      text->text = caption(left);
      return;
    }
    // Set before the callback so the end is reported once. onEnd runs last, as it may remove the
    // card this component belongs to.
    ended_ = true;
    text->text = rewarded ? "Reward earned" : "Video complete";
    if (onEnd) onEnd();
  }

  std::string caption(double left) const {
    // Rounds up, so 4.2 seconds read as 5. The slack keeps a rounding error such as 5.0000001 from
    // reading as 6. Update() asks only while more than the slack is left, so the running count
    // ends at 1.
    int whole = static_cast<int>(std::ceil(left - kSlack));
    return (rewarded ? "Reward in " : "Video ends in ") + std::to_string(whole) + " s";
  }

 private:
  bool ended_ = false;
};

// Banners and cards have a layer each under the persistent root, made together, so a banner
// that loads while a card shows still lies under the card.
GameObject& layer(World& world, bool cards) {
  GameObject& root = world.persistentRoot();
  // Finding the banner layer stands for both, so the two must go on being created in the same
  // pass; the lookup at the end is dereferenced without a test.
  if (!root.find(kBannerLayer)) {
    for (const char* name : {kBannerLayer, kCardLayer}) {
      GameObject& l = world.CreateObject(name, &root);
      l.rect().stretch();
      l.rect().pivot = {0, 0};
    }
  }
  return *root.find(cards ? kCardLayer : kBannerLayer);
}

}  // namespace

Image& roundedImage(GameObject& o, Color colour) {
  auto& image = o.AddComponent<Image>();
  image.sprite = Resources::sprite("UI/rounded");
  image.sliced = true;
  image.sliceBorder = 44;
  image.color = colour;
  return image;
}

Text& bandLabel(GameObject& parent, const std::string& text, float bottom, float top, float size,
                Color colour) {
  GameObject& o = parent.createChild("label");
  // bottom and top are fractions of the parent's height. The label spans the parent's width less
  // 24 units, and its text may shrink to half of size to fit.
  o.rect().anchorMin = {0, bottom};
  o.rect().anchorMax = {1, top};
  o.rect().sizeDelta = {-24, 0};
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.font = Resources::font(kFont);
  t.fontSize = size;
  t.color = colour;
  t.bestFit = true;
  t.minSize = size * 0.5f;
  return t;
}

GameObject* AdSurface::begin(const std::string& name, bool card) {
  // Comes before the world test, so a failed begin() still takes the old ad down and leaves
  // object_ null.
  remove();
  World* world = services().world;
  if (!world) {
    say(network_, "no world is running, " + name + " is not shown");
    return nullptr;
  }
  GameObject& o = world->CreateObject(name, &layer(*world, card));
  o.AddComponent<SurfaceWatch>().owner = this;
  if (card) o.AddComponent<CoveringView>();
  object_ = &o;
  return object_;
}

void AdSurface::remove() {
  if (!object_) return;
  // Unhooked before Destroy(): should OnDestroy() run late, it would otherwise clear the object_
  // that begin() has stored for the next ad. The component is there because begin() adds it to
  // every object it records.
  object_->GetComponent<SurfaceWatch>()->owner = nullptr;
  object_->world().Destroy(*object_);
  object_ = nullptr;
}

void AdSurface::setVisible(bool visible) {
  // Nothing is remembered: a call without an object has no effect, and hiding one ad does not hide
  // the next.
  if (object_) object_->SetActive(visible);
}

bool AdSurface::showBanner(const BannerLook& look) {
  GameObject* o = begin(look.name, false);
  if (!o) return false;
  RectTransform& r = o->rect();
  // A topPoints that is set, even to 0, hangs the banner from the top edge, and the offset below
  // is negated to move it down. Otherwise it sits on the bottom edge.
  float y = look.topPoints ? 1.f : 0.f;
  float x = look.widthPoints > 0 ? look.horizontalAnchor : 0.5f;
  // Without a width the anchors run from 0 to 1 and the zero in sizeDelta means full width. With
  // one, both anchors meet at x and sizeDelta is the width itself. The pivot shares x, so an
  // anchor of 1 keeps the strip inside the right edge.
  r.anchorMin = {look.widthPoints > 0 ? x : 0, y};
  r.anchorMax = {look.widthPoints > 0 ? x : 1, y};
  r.pivot = {x, y};
  r.anchoredPosition = {0, look.topPoints ? -*look.topPoints * kUnitsPerPoint : 0};
  r.sizeDelta = {look.widthPoints * kUnitsPerPoint, kBannerHeightPoints * kUnitsPerPoint};
  o->AddComponent<Image>().color = kStrip;
  if (look.onTap) pressable(*o, look.onTap);
  bandLabel(*o, look.title, 0.4f, 1, 30, kInk);
  bandLabel(*o, look.detail, 0, 0.42f, 18, kPanel);
  return true;
}

bool AdSurface::showCard(const CardLook& look) {
  GameObject* o = begin(look.name, true);
  if (!o) return false;
  o->rect().stretch();
  o->AddComponent<Image>().color = kShade;  // takes every touch meant for the screen below

  GameObject& panel = o->createChild(look.clickName.empty() ? "ad" : look.clickName);
  panel.rect().anchor({0.5f, 0.5f}, {0, 0}, {460, 640});
  roundedImage(panel, kPanel);
  // The click covers the panel only; a touch on the shade around it does nothing.
  if (look.onClick) pressable(panel, look.onClick);
  bandLabel(panel, look.title, 0.62f, 0.9f, 44, kAccent);
  bandLabel(panel, look.detail, 0.42f, 0.6f, 22, kMuted);
  if (look.videoSeconds > 0) {
    auto& countdown = o->AddComponent<VideoCountdown>();
    countdown.startedAt = Time::unscaledTime();
    countdown.seconds = look.videoSeconds;
    countdown.rewarded = look.rewarded;
    countdown.onEnd = look.onVideoEnd;
    // Must be set before the first Update(), which writes through it untested. caption() reads
    // rewarded, so that is assigned earlier; the label starts at the full length.
    countdown.text =
        &bandLabel(panel, countdown.caption(look.videoSeconds), 0.12f, 0.34f, 36, kStrip);
  }

  // A child of the card, not of the panel, so it sits in the corner of the whole card. It works
  // from the start, countdown or not, so onClose can come before onVideoEnd.
  GameObject& close = o->createChild(look.closeName);
  close.rect().anchor({1, 1}, {-24, -24}, {88, 88});
  roundedImage(close, kClose);
  backPresses(pressable(close, look.onClose));  // a phone's back key closes the card too
  GameObject& cross = close.createChild("icon");
  cross.rect().stretch(20, 20, 20, 20);
  auto& icon = cross.AddComponent<Image>();
  icon.sprite = Resources::sprite("UI/icon_close");
  icon.preserveAspect = true;
  icon.color = kStrip;
  // Lets touches on the cross reach the button beneath it.
  icon.raycastTarget = false;
  return true;
}

}  // namespace engine::sdk::detail
