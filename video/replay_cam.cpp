/*
 * Films the round into a video file and keeps a stored mark and path so that the file can be
 * deleted later. Start sizes the frame, opens the recorder and its inputs, and starts a timer that
 * leads to StopRecordingAsync, finish and completeRecording. Sound and picture take their times
 * from one recordingClock. The inputs are stopped before the recorder is finished or destroyed,
 * because they feed it. A non-null videoRecorder means a film is still being made or closed, which
 * is what OnDestroy checks.
 */
#include "video/replay_cam.h"

#include "keys/stored_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/device/device_info.h"
#include "platform/media/microphones.h"
#include "platform/media/recorders.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "shell/round_video_file.h"

namespace frente {

using engine::Log;
using engine::PlayerPrefs;

namespace {

constexpr float kFrameRate = 30.0f;
// The rate is fixed, so frames larger or smaller than this size get the same number of bits per
// second.
constexpr int kBitRate = 5909760;  // 960 x 540 x 11.4
constexpr int kKeyFrameInterval = 3;
constexpr float kPreCountdownSeconds = 5.0f;

}  // namespace

// Halves the screen, then caps the height in landscape or the width otherwise, scaling the other
// side to match. With quality 540, a 1440 x 3200 portrait screen becomes 720 x 1600, then 540 x
// 1200. Sizes at or under the cap are not enlarged.
ReplayCam::FrameSize ReplayCam::frameSizeFor(int screenWidth, int screenHeight, int landscape,
                                             int quality) {
  // 64-bit products: a huge screen must not overflow the proportion.
  long long width = screenWidth / 2, height = screenHeight / 2;
  if (landscape == 1) {
    if (height > quality && height > 0) {
      // The other side is scaled first, while height still holds its old value.
      width = width * quality / height;
      height = quality;
    }
  } else if (width > quality && width > 0) {
    height = height * quality / width;
    width = quality;
  }
  // Odd sides lose one pixel, as common video encoders need even dimensions.
  if (width % 2) --width;
  if (height % 2) --height;
  return {static_cast<int>(width), static_cast<int>(height)};
}

void ReplayCam::Start() {
  const engine::DeviceInfo& device = *engine::services().device;
  FrameSize size = frameSizeFor(device.screenWidth, device.screenHeight, keys::Landscape.get(),
                                keys::CalidadMaxima.get());
  videoWidth = size.width;
  videoHeight = size.height;
  if (keys::RecordVideo.get() != 1) return;

  auto microphones = engine::services().microphones->devices();
  audioDevice = microphones.empty() ? nullptr : microphones.front();
  // A stored round time of 60 gives a film of 65 seconds.
  filmSeconds_ = keys::Tiempo.get() + double{kPreCountdownSeconds};
  StartRecording();
  StartCoroutine(StopIn(static_cast<float>(filmSeconds_)));
  // The film of an earlier round (play again) can no longer be reached from the game: it goes
  // now rather than lingering unmarked.
  deleteMarkedVideo();
  // The pair is reset only after deleteMarkedVideo has read the old path from it.
  keys::borrar.set(0);
  keys::borrarRuta.set("0");
  PlayerPrefs::Save();
}

void ReplayCam::StartRecording() {
  recordingClock = std::make_unique<engine::RealtimeClock>();
  // Without a microphone the recorder still needs an audio format, so it gets the output rate and
  // two channels.
  int sampleRate = audioDevice ? audioDevice->sampleRate() : engine::kAudioOutputSampleRate;
  int channels = audioDevice ? audioDevice->channelCount() : 2;
  videoRecorder = engine::services().recorders->create(
      videoWidth, videoHeight, kFrameRate, sampleRate, channels, kBitRate, kKeyFrameInterval);
  if (!videoRecorder) {
    Log::warning("This device cannot record: the round is not filmed");
    return;
  }
  if (audioDevice) {
    // The device's own timestamps are ignored: sound and picture share the recording clock.
    engine::MP4Recorder* recorder = videoRecorder.get();
    // The callback holds plain pointers, so the microphone must stop before the recorder or clock
    // goes away.
    const engine::RealtimeClock* clock = recordingClock.get();
    audioDevice->StartRunning([recorder, clock](const float* samples, int frames) {
      if (clock->isPaused()) return;  // the film's time stands still, so does its sound
      recorder->CommitSamples(samples, frames, clock->timestamp());
    });
  }
  cameraInput =
      std::make_unique<engine::CameraInput>(*videoRecorder, *recordingClock, filmSeconds_);
}

engine::Routine ReplayCam::StopIn(float waitTime) {
  co_await engine::seconds(waitTime);
  StopRecordingAsync();
}

void ReplayCam::stopInputs() {
  if (audioDevice && audioDevice->isRunning()) audioDevice->StopRunning();
  cameraInput.reset();
}

engine::Task ReplayCam::StopRecordingAsync() {
  engine::Task done;
  if (audioDevice && audioDevice->isRunning()) audioDevice->StopRunning();
  Log::write("audioInput dispose");
  cameraInput.reset();
  Log::write("cameraInput dispose");
  // With no recorder there is nothing to wait for, so the task is returned already completed.
  if (!videoRecorder) {
    done.complete();
    return done;
  }
  StartCoroutine(finish(videoRecorder->FinishWriting(), done));
  return done;
}

// Resumed by the frame loop, on the main thread, once the recorder's thread has closed the file.
engine::Routine ReplayCam::finish(engine::FinishedRecording finished, engine::Task done) {
  co_await finished;
  // Without a path the panel stays as it was and no deletion mark is set, yet the recorder is
  // released and the task completes.
  if (auto path = finished.takePath()) {
    completeRecording(path->string());
    Log::write("videoRecorder dispose");
  }
  videoRecorder.reset();
  done.complete();
}

void ReplayCam::OnDestroy() {
  *here_ = false;
  if (!videoRecorder) return;
  // Left before the film was finished: nothing half-written stays, and the microphone stops.
  stopInputs();
  videoRecorder.reset();
  Log::write("Round left while filming: the unfinished video is deleted");
}

void ReplayCam::completeRecording(const std::string& path) {
  // Mark and path are saved before the panel appears, so a later Start that films can find and
  // delete this file.
  keys::borrar.set(1);
  keys::borrarRuta.set(path);
  PlayerPrefs::Save();
  ruta = path;
  if (panel) panel->SetActive(true);
  for (engine::GameObject* holder : {panelPlay, panelCompartir}) {
    if (auto* button = holder ? holder->GetComponent<engine::Button>() : nullptr)
      button->interactable = true;
  }
}

void ReplayCam::deleteMarkedVideo() {
  // The mark is cleared before the deletion, so a repeated call returns here.
  if (keys::borrar.get() != 1) return;
  keys::borrar.set(0);
  PlayerPrefs::Save();
  deleteRoundVideo(keys::borrarRuta.get());
}

}  // namespace frente
