// The round video on a 1080x2340 phone of class 540 (a 540x1170 film), on two cores, frames kept
// to the wall clock at 60 a second as a phone's screen keeps them: dropped frames, the
// recording's main-thread cost per frame, the whole frame, the time from the stop to the panel,
// and the encoder against the ffmpeg command line with the same settings.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "bench/bench_helpers.h"
#include "platform/core/time.h"
#include "platform/media/main_view.h"
#include "platform/media/mp4_recorder.h"
#include "platform/media/recorders.h"
#include "platform/media/system_cameras.h"
#include "platform/media/system_microphones.h"
#include "platform/store/player_prefs.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"
#include "video/replay_cam.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1080, kHeight = 2340;
constexpr int kFilmWidth = 540, kFilmHeight = 1170;

double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The game with its camera, microphone and recorder, on the phone, filming on.
struct FilmingGame {
  FilmingGame() {
    game.device().screenWidth = kWidth;
    game.device().screenHeight = kHeight;
    game.services().cameras.bind(&cameras);
    game.services().microphones.bind(&microphones);
    game.services().recorders.bind(&recorders);
    engine::PlayerPrefs::SetInt("CalidadMaxima", 540);
  }
  frente_test::GameFixture game{1, kWidth, kHeight};
  engine::MediaDeviceSettings settings;
  engine::SystemCameras cameras{settings, true};
  engine::SystemMicrophones microphones{settings, true};
  engine::Mp4Recorders recorders;
};

// Times the recorder's part of each drawn frame: the handlers of the drawn-frame event run in
// the order they subscribed, so one subscribed before the recording and one after bracket it.
struct RecordingTimer {
  Clock::time_point began;
  std::vector<double> perKeptFrame;
  int64_t committed = 0;
  engine::Subscription before = engine::MainView::drawn().subscribe(
      [this](const engine::RenderedFrame&) { began = Clock::now(); });
  engine::Subscription after;
  void follow(frente::ReplayCam& replay) {
    after = engine::MainView::drawn().subscribe([this, &replay](const engine::RenderedFrame&) {
      if (!replay.videoRecorder || !replay.cameraInput) return;
      int64_t now = replay.videoRecorder->stats().framesCommitted;
      if (now > committed) perKeptFrame.push_back(ms(Clock::now() - began));
      committed = now;
    });
  }
};

struct RoundFigures {
  std::vector<double> frames, recording;
  double stopToPanel = 0;
  engine::RecorderStats stats;
};

// One filmed round of `seconds` ("Tiempo"), frames paced at 60 a second, until the panel shows.
RoundFigures filmRound(int seconds) {
  FilmingGame phone;
  engine::PlayerPrefs::SetInt("Tiempo", seconds);
  RecordingTimer timer;
  phone.game.load("EscenaJuego");
  auto& replay = *phone.game.world().FindObjectOfType<frente::ReplayCam>();
  RoundFigures figures;
  const auto step = std::chrono::microseconds(16667);
  auto next = Clock::now();
  Clock::time_point stopped{};
  bool first = true;
  while (replay.ruta.empty() && engine::Time::unscaledTime() < seconds + 20) {
    auto start = Clock::now();
    phone.game.frame(1.0 / 60);
    auto took = Clock::now() - start;
    if (first) {
      timer.follow(replay);
      first = false;
    } else if (replay.cameraInput) {
      figures.frames.push_back(ms(took));
    }
    if (replay.videoRecorder) figures.stats = replay.videoRecorder->stats();
    if (!replay.cameraInput && stopped == Clock::time_point{}) stopped = Clock::now();
    next += step;
    std::this_thread::sleep_until(next);
  }
  figures.stopToPanel = ms(Clock::now() - stopped);
  figures.recording = timer.perKeptFrame;
  return figures;
}

void BM_FilmedRound(benchmark::State& state) {
  TwoCores cores;
  RoundFigures figures;
  for (auto _ : state) figures = filmRound(30);
  state.counters["slots"] = static_cast<double>(figures.stats.framesCommitted);
  state.counters["dropped"] = static_cast<double>(figures.stats.framesDropped);
  state.counters["recording_ms_median"] = median(figures.recording);
  state.counters["frame_ms_median"] = median(figures.frames);
  state.counters["stop_to_panel_ms"] = figures.stopToPanel;
}
BENCHMARK(BM_FilmedRound)->Unit(benchmark::kSecond)->Iterations(1);

// The finishing time alone, over several short rounds ("Tiempo" 1: 6 seconds filmed).
void BM_StopToPanel(benchmark::State& state) {
  TwoCores cores;
  std::vector<double> times;
  for (auto _ : state) times.push_back(filmRound(1).stopToPanel);
  state.counters["stop_to_panel_ms_median"] = median(times);
}
BENCHMARK(BM_StopToPanel)->Unit(benchmark::kSecond)->Iterations(5);

// 30 different frames of the filmed round, as the main view drew them.
std::vector<std::vector<uint8_t>> roundFrames() {
  FilmingGame phone;
  std::vector<std::vector<uint8_t>> frames;
  auto keep = engine::MainView::drawn().subscribe([&frames](const engine::RenderedFrame& f) {
    if (frames.size() >= 30 || engine::Time::unscaledTime() < 6) return;
    int pitch = 0;
    const uint8_t* rows = f.pixels(pitch);
    frames.emplace_back(rows, rows + static_cast<size_t>(pitch) * f.height());
  });
  phone.game.load("EscenaJuego");
  while (frames.size() < 30) {
    phone.game.frame(1.0 / 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the camera moves on
  }
  return frames;
}

constexpr int kEncodedFrames = 300;

// Our recorder on the frames, as fast as it takes them: frames per second.
double ourEncoder(const std::vector<std::vector<uint8_t>>& frames) {
  frente_test::TempFolder folder;
  auto start = Clock::now();
  engine::MP4Recorder recorder(kFilmWidth, kFilmHeight, 30, 44100, 2, 5909760, 3, folder.path());
  for (int i = 0; i < kEncodedFrames; ++i) {
    while (recorder.framesWaiting() >= 1) std::this_thread::yield();
    const auto& frame = frames[i % frames.size()];
    recorder.CommitFrame(
        kWidth, kHeight,
        [&frame](int& pitch) {
          pitch = kWidth * 4;
          return frame.data();
        },
        i / 30.0);
  }
  engine::FinishedRecording finished = recorder.FinishWriting();
  while (!finished.isDone()) std::this_thread::yield();
  if (!finished.takePath()) return 0;
  return kEncodedFrames / std::chrono::duration<double>(Clock::now() - start).count();
}

// The ffmpeg command line with the same encoder settings on the same frames, read from a file
// the page cache holds: frames per second.
double ffmpegEncoder(const std::filesystem::path& raw, int loops) {
  frente_test::TempFolder folder;
  std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  std::string scale =
      "scale=" + std::to_string(kFilmWidth) + ":" + std::to_string(kFilmHeight) + ":flags=bilinear";
  std::string params = engine::kRecorderX264Params;
  std::string out = (folder.path() / "out.mp4").string();
  std::vector<std::string> args{"ffmpeg",
                                "-v",
                                "error",
                                "-y",
                                "-stream_loop",
                                std::to_string(loops - 1),
                                "-f",
                                "rawvideo",
                                "-pix_fmt",
                                "bgra",
                                "-s",
                                size,
                                "-r",
                                "30",
                                "-i",
                                raw.string(),
                                "-f",
                                "lavfi",
                                "-i",
                                "anullsrc=r=44100:cl=stereo",
                                "-shortest",
                                "-vf",
                                scale,
                                "-c:v",
                                "libx264",
                                "-preset",
                                engine::kRecorderPreset,
                                "-x264-params",
                                params,
                                "-threads",
                                "1",
                                "-b:v",
                                "5909760",
                                "-g",
                                "90",
                                "-pix_fmt",
                                "yuv420p",
                                "-c:a",
                                "aac",
                                "-b:a",
                                "128k",
                                out};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execvp("ffmpeg", argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
  return kEncodedFrames / std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_EncoderAgainstFfmpeg(benchmark::State& state) {
  TwoCores cores;
  auto frames = roundFrames();
  frente_test::TempFolder folder;
  auto raw = folder.path() / "frames.bgra";
  {
    std::ofstream file(raw, std::ios::binary);
    for (auto& f : frames) file.write(reinterpret_cast<const char*>(f.data()), f.size());
  }
  int loops = kEncodedFrames / static_cast<int>(frames.size());
  std::vector<double> ours, theirs;
  for (auto _ : state) {  // side by side, turn about
    ours.push_back(ourEncoder(frames));
    theirs.push_back(ffmpegEncoder(raw, loops));
  }
  state.counters["ours_fps"] = median(ours);
  state.counters["ffmpeg_fps"] = median(theirs);
  state.counters["ratio"] = median(theirs) > 0 ? median(ours) / median(theirs) : 0;
}
BENCHMARK(BM_EncoderAgainstFfmpeg)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
