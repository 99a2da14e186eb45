#include "video/mobile_cam.h"

#include <gtest/gtest.h>

#include "platform/media/cameras.h"
#include "platform/media/system_cameras.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/raw_image.h"
#include "tests/support/game_fixture.h"
#include "tests/video/screen_pixels.h"

namespace {

using engine::MediaDeviceSettings;
using engine::PlayerPrefs;
using frente::MobileCam;

MobileCam& roundScreen(frente_test::GameFixture& game) {
  game.load("EscenaJuego");
  game.frame();
  return *game.world().FindObjectOfType<MobileCam>();
}

struct Choice {
  const char* what;
  std::vector<bool> cameras;  // front-facing flags, in the platform's order
  int recordVideo;            // -1: not stored
  const char* chosen;         // empty: no preview
};

class CameraChoice : public testing::TestWithParam<Choice> {};

// Straight to the round, and through the category screen, which gets the cameras ready on a
// thread of their own when the round is to be filmed.
TEST_P(CameraChoice, TakesTheFirstFrontCameraWhenFilmingIsOn) {
  const Choice& c = GetParam();
  for (bool throughCategories : {false, true}) {
    SCOPED_TRACE(throughCategories ? "through the category screen" : "straight to the round");
    frente_test::GameFixture game;
    MediaDeviceSettings settings;
    settings.cameras = c.cameras;
    engine::SystemCameras cameras(settings, true);
    engine::Binding<engine::Cameras> bound(game.services().cameras, cameras);
    if (c.recordVideo >= 0) PlayerPrefs::SetInt("RecordVideo", c.recordVideo);
    if (throughCategories) {
      game.load("Categorias");
      game.frame();
    }
    MobileCam& cam = roundScreen(game);
    std::string chosen = cam.cameraTexture ? cam.cameraTexture->deviceName() : "";
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(cam.camAvailable, !chosen.empty());
    if (cam.camAvailable) {
      EXPECT_EQ(cam.background->texture, cam.cameraTexture);
      EXPECT_TRUE(cam.cameraTexture->isPlaying());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, CameraChoice,
    testing::Values(Choice{"filming on by default", {true}, -1, "Front camera"},
                    Choice{"filming off", {true}, 0, ""},
                    Choice{"only a rear camera", {false}, 1, ""}, Choice{"no camera", {}, 1, ""},
                    Choice{"two front cameras", {true, true}, 1, "Front camera"},
                    Choice{"rear listed first", {false, true}, 1, "Front camera"}),
    [](const testing::TestParamInfo<Choice>& param) {
      std::string name = param.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(MobileCam, FollowsTheCameraRatioRotationAndMirroringEveryFrame) {
  frente_test::GameFixture game;
  MediaDeviceSettings settings;
  settings.cameraRotation = 90;
  settings.cameraMirrored = true;
  engine::SystemCameras cameras(settings, true);
  engine::Binding<engine::Cameras> bound(game.services().cameras, cameras);
  MobileCam& cam = roundScreen(game);
  while (cam.cameraTexture->frameCount() == 0) game.frame();
  game.frame();
  EXPECT_FLOAT_EQ(cam.fit->aspectRatio, 640.f / 480.f);
  EXPECT_FLOAT_EQ(cam.background->rectTransform().localRotation, -90);
  EXPECT_FLOAT_EQ(cam.background->rectTransform().localScale.y, -1);
  EXPECT_FLOAT_EQ(cam.background->rectTransform().localScale.x, 1);
}

// A camera that delivers a still picture, blue with a red top-left quarter when upright,
// turned and flipped the way a camera reporting that rotation and mirroring delivers it.
class QuarterCamera final : public engine::Cameras {
 public:
  QuarterCamera(int rotation, bool mirrored) {
    MediaDeviceSettings turn;
    turn.cameraRotation = rotation;
    turn.cameraMirrored = mirrored;
    feed_ = {"lavfi",
             engine::SystemCameras::turnedPicture("color=c=blue:size=480x480:rate=30,"
                                                  "drawbox=x=0:y=0:w=240:h=240:color=red:t=fill",
                                                  turn),
             480,
             480,
             false,
             rotation,
             mirrored,
             true};
  }
  std::vector<engine::CameraDevice> devices() override { return {{"Quarter", true}}; }
  std::shared_ptr<engine::CameraTexture> open(const std::string&, int, int) override {
    return std::make_shared<engine::CameraTexture>("Quarter", feed_);
  }

 private:
  engine::CameraFeed feed_;
};

struct Turn {
  int rotation;
  bool mirrored;
  // Where the red quarter sits in the picture as the camera delivers it.
  bool redAtTop, redAtLeft;
};

class UprightPicture : public testing::TestWithParam<Turn> {};

TEST_P(UprightPicture, TheScreenShowsThePlayersUprightAndUnmirrored) {
  const Turn& t = GetParam();
  frente_test::GameFixture game;
  QuarterCamera camera(t.rotation, t.mirrored);
  engine::Binding<engine::Cameras> bound(game.services().cameras, camera);
  frente_test::ScreenPixels screen;
  MobileCam& cam = roundScreen(game);
  game.runFor(6);  // past the countdown, which covers the screen

  // The picture as delivered (before the screen turns it back).
  std::vector<uint32_t> delivered;
  int width = 0;
  uint64_t serial = 0;
  cam.cameraTexture->readIfNewer(serial, [&](const uint32_t* argb, int w, int h) {
    delivered.assign(argb, argb + static_cast<size_t>(w) * h);
    width = w;
  });
  ASSERT_EQ(width, 480);
  int y = t.redAtTop ? 100 : 380, x = t.redAtLeft ? 100 : 380;
  EXPECT_GT(frente_test::ScreenPixels::red(delivered[y * width + x]), 200);

  // The 480 x 480 picture fills the 540 x 1170 screen: its red quarter covers the left half
  // of the screen's top half. The edges are clear of the word signs.
  using P = frente_test::ScreenPixels;
  EXPECT_GT(P::red(screen.at(10, 300)), 200);
  EXPECT_LT(P::blue(screen.at(10, 300)), 60);
  EXPECT_GT(P::blue(screen.at(530, 300)), 200);
  EXPECT_GT(P::blue(screen.at(10, 950)), 200);
  EXPECT_GT(P::blue(screen.at(530, 950)), 200);
}

INSTANTIATE_TEST_SUITE_P(Cameras, UprightPicture,
                         testing::Values(Turn{0, false, true, true}, Turn{90, false, false, true},
                                         Turn{180, false, false, false},
                                         Turn{270, false, true, false}, Turn{0, true, false, true},
                                         Turn{90, true, true, true}));

}  // namespace
