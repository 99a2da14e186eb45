#include "platform/media/mp4_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <regex>
#include <thread>
#include <vector>

#include "platform/media/movie_decoder.h"
#include "tests/media/probe_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_for.h"

namespace {

using engine::MP4Recorder;
using frente_test::probeFile;

constexpr int kSourceWidth = 96, kSourceHeight = 64;

// A picture whose brightness follows the frame number, so the film shows motion.
engine::MP4Recorder::PixelSource drawFrame(int frame) {
  return [frame, picture = std::vector<uint32_t>()](int& pitch) mutable {
    picture.resize(kSourceWidth * kSourceHeight);
    for (int y = 0; y < kSourceHeight; ++y)
      for (int x = 0; x < kSourceWidth; ++x) {
        uint32_t v = static_cast<uint32_t>((x + y + frame * 4) % 256);
        picture[y * kSourceWidth + x] = 0xff000000u | v << 16 | v << 8 | v;
      }
    pitch = kSourceWidth * 4;
    return reinterpret_cast<const uint8_t*>(picture.data());
  };
}

// A moment for the encoder's thread.
void pause() {
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

std::optional<std::filesystem::path> waitForFile(MP4Recorder& recorder) {
  engine::FinishedRecording finished = recorder.FinishWriting();
  frente_test::waitFor([&] { return finished.isDone(); }, pause);
  return finished.takePath();
}

// `seconds` of frames at 60 a second, offered as a game's frame loop offers them, with sound
// buffers of 1024 samples alongside. Waits a little when the recorder's buffers are all busy,
// since this test is not about dropping.
void film(MP4Recorder& recorder, double seconds, int sampleRate = 44100, int channels = 2) {
  std::vector<float> sound(1024 * channels, 0.1f);
  double soundTime = 0;
  for (int i = 0; i * (1.0 / 60) < seconds; ++i) {
    double t = i / 60.0;
    while (recorder.framesWaiting() >= 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    recorder.CommitFrame(kSourceWidth, kSourceHeight, drawFrame(i), t);
    while (soundTime + 1024.0 / sampleRate <= t) {
      soundTime += 1024.0 / sampleRate;
      recorder.CommitSamples(sound.data(), 1024, soundTime);
    }
  }
}

TEST(MP4Recorder, WritesH264AndAacAtTheFrameSizeWithAKeyFrameEveryThreeSeconds) {
  frente_test::TempFolder folder;
  MP4Recorder recorder(64, 48, 30, 44100, 2, 5909760, 3, folder.path());
  EXPECT_TRUE(std::regex_match(recorder.file().filename().string(),
                               std::regex(R"(recording_\d{4}(_\d\d){5}_\d{3}\.mp4)")));
  film(recorder, 7);
  // Until it is whole the film lies under a temporary name: a kill now leaves no broken film.
  EXPECT_FALSE(std::filesystem::exists(recorder.file()));
  auto path = waitForFile(recorder);
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, recorder.file());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
      << "the film alone, no temporary beside it";
  auto probed = probeFile(*path);
  ASSERT_TRUE(probed.opened);
  EXPECT_EQ(probed.videoCodec, "h264");
  EXPECT_EQ(probed.pixelFormat, "yuv420p");
  EXPECT_EQ(probed.width, 64);
  EXPECT_EQ(probed.height, 48);
  EXPECT_EQ(probed.audioCodec, "aac");
  EXPECT_EQ(probed.sampleRate, 44100);
  EXPECT_EQ(probed.channels, 2);
  EXPECT_EQ(probed.frameTimes.size(), 210u);  // 30 a second of the 60 offered
  EXPECT_NEAR(probed.seconds, 7.0, 0.05);
  EXPECT_NEAR(probed.audioSeconds, 7.0, 0.1);
  ASSERT_EQ(probed.keyFrameTimes.size(), 3u);
  EXPECT_NEAR(probed.keyFrameTimes[1], 3.0, 0.01);
  EXPECT_NEAR(probed.keyFrameTimes[2], 6.0, 0.01);
  EXPECT_EQ(recorder.stats().framesDropped, 0);
  EXPECT_EQ(recorder.stats().framesEncoded, 210);
}

// Frames that come less often than the film's rate, as after dropped frames: the key frames
// still fall every three seconds of film time, not every 90 frames.
TEST(MP4Recorder, KeyFramesFollowTheTimestampsWhateverTheFramesThatCome) {
  frente_test::TempFolder folder;
  MP4Recorder recorder(64, 48, 30, 44100, 2, 5909760, 3, folder.path());
  for (int i = 0; i < 140; ++i) {
    while (recorder.framesWaiting() >= 3) pause();
    recorder.CommitFrame(kSourceWidth, kSourceHeight, drawFrame(i), i / 20.0);
  }
  auto path = waitForFile(recorder);
  ASSERT_TRUE(path);
  auto probed = probeFile(*path);
  ASSERT_EQ(probed.keyFrameTimes.size(), 3u);
  EXPECT_NEAR(probed.keyFrameTimes[1], 3.0, 0.01);
  EXPECT_NEAR(probed.keyFrameTimes[2], 6.0, 0.01);
}

// With no wall clock to keep up with, frames offered faster than the encoder takes them wait
// for it: every one is filmed.
TEST(MP4Recorder, HoldingFramesKeepsEveryOne) {
  frente_test::TempFolder folder;
  MP4Recorder recorder(64, 48, 30, 44100, 2, 5909760, 3, folder.path());
  recorder.HoldFrames();
  for (int i = 0; i < 150; ++i)
    recorder.CommitFrame(kSourceWidth, kSourceHeight, drawFrame(i), i / 30.0);
  auto path = waitForFile(recorder);
  ASSERT_TRUE(path);
  EXPECT_EQ(probeFile(*path).frameTimes.size(), 150u);
  EXPECT_EQ(recorder.stats().framesDropped, 0);
}

// A window resized while filming gives pictures of another shape: they keep it, with black
// bars, rather than being squashed into the film's.
TEST(MP4Recorder, APictureOfAnotherShapeIsLetterboxed) {
  frente_test::TempFolder folder;
  MP4Recorder recorder(64, 48, 30, 44100, 2, 5909760, 3, folder.path());
  std::vector<uint32_t> white(96 * 24, 0xffffffffu);  // four times as wide as high
  for (int i = 0; i < 30; ++i)
    recorder.CommitFrame(
        96, 24,
        [&white](int& pitch) {
          pitch = 96 * 4;
          return reinterpret_cast<const uint8_t*>(white.data());
        },
        i / 30.0);
  auto path = waitForFile(recorder);
  ASSERT_TRUE(path);
  std::string error;
  auto film = engine::MovieDecoder::open(*path, error);
  ASSERT_TRUE(film) << error;
  ASSERT_TRUE(film->decodeUntil(0.5));
  auto brightness = [&](int x, int y) {
    return film->picture()[static_cast<size_t>(y) * film->width() + x] & 0xff;
  };
  EXPECT_LT(brightness(32, 4), 40u);    // the bar above
  EXPECT_GT(brightness(32, 24), 200u);  // the picture, 16 rows high in the middle
  EXPECT_LT(brightness(32, 44), 40u);   // the bar below
}

// Without a microphone the film still gets a sound track, of silence, as long as the picture.
TEST(MP4Recorder, SoundThatNeverCameIsSilenceAsLongAsThePicture) {
  frente_test::TempFolder folder;
  MP4Recorder recorder(64, 48, 30, 48000, 2, 5909760, 3, folder.path());
  for (int i = 0; i < 60; ++i)
    recorder.CommitFrame(kSourceWidth, kSourceHeight, drawFrame(i), i / 30.0);
  auto path = waitForFile(recorder);
  ASSERT_TRUE(path);
  auto probed = probeFile(*path);
  EXPECT_EQ(probed.sampleRate, 48000);
  EXPECT_NEAR(probed.audioSeconds, probed.seconds, 0.05);
}

TEST(MP4Recorder, AFilmThatCannotBeMadeFailsWithOneLogLineSayingWhyAndNoFile) {
  struct Case {
    int width, height;
    const char* folder;
    const char* why;
  } cases[] = {
      {64, 48, "gone", "Recording failed, no video of this round: "},
      {0, 0, "", "the screen is too small to film (a 0x0 picture)"},
  };
  for (const auto& c : cases) {
    frente_test::TempFolder folder;
    frente_test::LogCapture log;
    MP4Recorder recorder(c.width, c.height, 30, 44100, 2, 5909760, 3, folder.path() / c.folder);
    film(recorder, 0.5);
    EXPECT_FALSE(waitForFile(recorder));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(std::filesystem::exists(recorder.file()));
  }
}

// A disk that fills up while filming: the file size limit makes the writes fail as a full
// disk would.
TEST(MP4Recorder, ADiskThatFillsUpLeavesNoHalfWrittenFile) {
  frente_test::TempFolder folder;
  frente_test::LogCapture log;
  std::optional<std::filesystem::path> path;
  std::filesystem::path file;
  {
    frente_test::FileSizeLimit full(16 * 1024);
    MP4Recorder recorder(320, 240, 30, 44100, 2, 5909760, 3, folder.path());
    file = recorder.file();
    film(recorder, 3);
    path = waitForFile(recorder);
  }
  EXPECT_FALSE(path);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(MP4Recorder, ARecorderGoneBeforeItsFileWasTakenDeletesIt) {
  frente_test::TempFolder folder;
  std::filesystem::path unfinished, unclaimed;
  {
    MP4Recorder recorder(64, 48, 30, 44100, 2, 5909760, 3, folder.path());
    unfinished = recorder.file();
    film(recorder, 1);
  }
  {
    MP4Recorder recorder(64, 48, 30, 44100, 2, 5909760, 3, folder.path());
    unclaimed = recorder.file();
    film(recorder, 1);
    engine::FinishedRecording finished = recorder.FinishWriting();
    ASSERT_TRUE(frente_test::waitFor([&] { return finished.isDone(); }, pause));
    EXPECT_TRUE(std::filesystem::exists(unclaimed));
  }
  EXPECT_FALSE(std::filesystem::exists(unfinished));
  EXPECT_FALSE(std::filesystem::exists(unclaimed));
}

}  // namespace
