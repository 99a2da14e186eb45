#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/backend/headless_backend.h"
#include "platform/core/game_object.h"
#include "platform/media/main_view.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/texture_source.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

// One still picture of a single colour, as a camera would hand it over.
class StillPicture final : public engine::TextureSource {
 public:
  StillPicture(uint32_t argb, bool delivered) : pixels_(16, argb), delivered_(delivered) {}
  void readIfNewer(uint64_t& serial, const Upload& upload) override {
    if (!delivered_ || serial == 1) return;
    serial = 1;
    upload(pixels_.data(), 4, 4);
  }
  bool opaque() const override { return true; }

 private:
  std::vector<uint32_t> pixels_;
  bool delivered_;
};

uint32_t drawnPixel(frente_test::GameFixture& game, int x, int y) {
  int pitch = 0;
  const uint8_t* rows = game.backend().drawnFrame().pixels(pitch);
  return reinterpret_cast<const uint32_t*>(rows + static_cast<size_t>(y) * pitch)[x];
}

// What lies under a picture is left out of the frame only where an opaque picture hides it; a
// red plate under a picture shows wherever the picture lets it.
TEST(PictureCover, ThePlateUnderAPictureShowsWhereverThePictureLetsItThrough) {
  const struct {
    const char* name;
    bool delivered;
    float margin, rotation;
    bool plateShows;
  } cases[] = {
      {"an opaque picture over all of it", true, 0, 0, false},
      {"a picture smaller than the plate", true, 60, 0, true},
      {"a picture turned a quarter, now wider than tall", true, 0, -90, true},
      {"no picture yet", false, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frente_test::GameFixture game;
    game.load("CrearLista");
    game.frame();
    engine::GameObject& plate = game.world().CreateObject("plate");
    plate.rect().stretch();
    auto& colour = plate.AddComponent<engine::Image>().color;
    engine::GameObject& shown = plate.createChild("picture");
    shown.rect().stretch(c.margin, c.margin, c.margin, c.margin);
    auto& picture = shown.AddComponent<engine::RawImage>();
    picture.texture = std::make_shared<StillPicture>(kBlue, c.delivered);
    shown.rect().localRotation = c.rotation;
    // Green at first, so a plate left out shows no red kept from an earlier frame.
    colour = engine::Color{0, 1, 0, 1};
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(game.frame());
    colour = engine::Color{1, 0, 0, 1};
    ASSERT_TRUE(game.frame());

    uint32_t side = drawnPixel(game, 2, 585), top = drawnPixel(game, 270, 2);
    uint32_t middle = drawnPixel(game, 270, 585);
    bool redSeen = side == kRed || top == kRed || middle == kRed;
    EXPECT_EQ(redSeen, c.plateShows)
        << std::hex << "side " << side << ", top " << top << ", middle " << middle;
  }
}

}  // namespace
