#include "platform/backend/browser/web_backend.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/core/base64.h"
#include "platform/core/log.h"
#include "platform/core/whole_file.h"
#include "platform/ui/ui_input.h"

namespace engine {

// A player's canvas follows the page's size (set by its style sheet) in device pixels; a
// scenario's keeps the size it was given, so its frames are the same on every screen.
WebBackend::WebBackend(int width, int height, Vector2 reference, int fps, bool frameClock)
    : WindowBackend(fps, "frente", width, height,
                    frameClock ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, 0, reference),
      frameClock_(frameClock) {}

double WebBackend::secondsSinceLastFrame() {
  return frameClock_ ? updateStep() : WindowBackend::secondsSinceLastFrame();
}

bool WebBackend::pollEvents(UiInput& ui) {
  // A tab is never closed from inside: the page simply goes, so the events never end the run.
  forwardEvents(ui);
  if (!frameClock_) takePhoneTyping(ui);
  return true;
}

// The page's hidden text box (app/browser/page.js) brings up a phone's keyboard while a text
// box of the game has the focus, and hands over what was typed on it.
void WebBackend::takePhoneTyping(UiInput& ui) {
  bool wanted = ui.focused() != nullptr;
  if (wanted != typing_) {
    typing_ = wanted;
    EM_ASM({ Module.frenteTyping($0); }, wanted);
  }
  if (!typing_) return;
  std::string typed = emscripten_run_script_string("Module.frenteTakeTyped()");
  std::string text;
  auto flush = [&] {
    if (!text.empty()) ui.text(text);
    text.clear();
  };
  for (char c : typed) {
    if (c == '\b') {
      flush();
      ui.backspace();
    } else if (c == '\n') {
      flush();
      ui.submit();
    } else {
      text += c;
    }
  }
  flush();
}

void WebBackend::showFrame() {
  SDL_RenderPresent(renderer_);
}

void WebBackend::screenshotSaved(const std::filesystem::path& name,
                                 const std::filesystem::path& file) {
  std::string problem;
  std::optional<std::string> png = readWholeFile(file, 64 << 20, problem);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  if (!png) {
    Log::error("Screenshot " + name.string() + " could not be read back: " + problem);
    return;
  }
  // One console line, however long: the test that reads it takes the picture from it.
  std::string line = "shot " + name.string() + " data:image/png;base64," + base64(*png) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace engine
