#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace frente_test {

// What a page wrote to the browser's console, one entry a message, in order.
struct PageConsole {
  std::vector<std::string> lines;
  // The line that ended the reading (see HeadlessChromium::open); false when time ran out.
  bool finished = false;

  // N of "run ended with status N", when the page said it.
  std::optional<int> endStatus() const;
  // The first line that contains `text`, or empty.
  std::string find(const std::string& text) const;
  // The lines as a failure message shows them, long ones cut.
  std::string shown() const;
  // The PNG of "shot NAME data:image/png;base64,...", or nothing.
  std::optional<std::string> shot(const std::string& name) const;
};

// Headless Chromium (FRENTE_CHROMIUM, or chromium on PATH) with a profile folder of its own, so
// what a page stores survives from one open() to the next of the same object and nothing reaches
// the user's own profile: what a page downloads goes into downloads(), without asking.
class HeadlessChromium {
 public:
  explicit HeadlessChromium(std::filesystem::path profile);

  std::filesystem::path downloads() const { return profile_ / "Downloads"; }

  // The window's size in CSS pixels and the screen's device pixels per CSS pixel, and the
  // player's answer when the page asks for the camera and microphone (Chromium's made-up ones:
  // a moving test picture and a beeping tone).
  struct Screen {
    int width = 540, height = 1170;
    double scale = 1;
    bool mediaAllowed = true;
  };
  using Done = std::function<bool(const std::string& line)>;
  using Settled = std::function<bool()>;
  // Opens `url` and reads its console until a line is `done` (by default the page's "run ended
  // with status N") or `timeout` has passed; then the browser is ended, once `settled` holds
  // when one is given (what the browser does beside the page, such as a download, has ended),
  // or the timeout has passed.
  PageConsole open(const std::string& url, std::chrono::seconds timeout, Screen screen,
                   const Done& done = {}, const Settled& settled = {}) const;

 private:
  std::filesystem::path profile_;
};

// Decodes standard base64; nothing when it is not.
std::optional<std::string> decodeBase64(const std::string& text);

}  // namespace frente_test
