#pragma once

#include <limits>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/task.h"
#include "platform/media/audio_device.h"
#include "platform/media/camera_input.h"
#include "platform/media/mp4_recorder.h"
#include "platform/media/realtime_clock.h"

namespace frente {

class toastMessage;

// Films the round screen for the length of a round (pre-countdown and round), then shows the
// video panel: replay, save to the gallery, share. The film is deleted by the back action, or at
// the next launch.
class ReplayCam : public engine::Component {
 public:
  engine::GameObject* panel = nullptr;
  engine::GameObject* panelPlay = nullptr;
  engine::GameObject* panelCompartir = nullptr;
  engine::GameObject* rateUsPanel = nullptr;
  toastMessage* aviso = nullptr;  // says so when nothing on the device can take a shared film
  int videoWidth = 1280;
  int videoHeight = 720;
  std::string ruta;  // empty until the file is ready
  std::unique_ptr<engine::MP4Recorder> videoRecorder;
  std::unique_ptr<engine::RealtimeClock> recordingClock;
  std::unique_ptr<engine::CameraInput> cameraInput;
  std::shared_ptr<engine::AudioDevice> audioDevice;

  // The start routine: frame size, then (filming on) recorder, stop timer and the deletion pair.
  void Start() override;
  // Leaving the screen while filming: inputs stopped, the unfinished file deleted.
  void OnDestroy() override;

  void StartRecording();
  engine::Task StopRecordingAsync();
  engine::Routine StopIn(float waitTime);

  void Preview();
  void Guardar();
  void Compartir();
  void AtrasPulsado();
  void OnReplay(const std::string& path);

  // The frame size for a screen, the stored "Landscape" and quality class.
  struct FrameSize {
    int width, height;
  };
  static FrameSize frameSizeFor(int screenWidth, int screenHeight, int landscape, int quality);

 private:
  engine::Routine finish(engine::FinishedRecording finished, engine::Task done);
  // File marked for deletion, path kept, panel shown and its buttons usable.
  void completeRecording(const std::string& path);
  // A finished film still marked for deletion is unmarked and deleted.
  void deleteMarkedVideo();
  void stopInputs();

  // False once the screen has gone: a share's late answer finds no toast then.
  std::shared_ptr<bool> here_ = std::make_shared<bool>(true);
  // The film's length, pre-countdown and round, once the screen has started.
  double filmSeconds_ = std::numeric_limits<double>::infinity();
};

}  // namespace frente
