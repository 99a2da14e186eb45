/*
 * Runs a Chromium process for each open(), with its stderr on a pipe, and turns the console
 * messages found there into the lines of a PageConsole. The reading ends at the line the caller
 * waits for, at the deadline, or when the pipe closes; the browser's process group is then ended
 * before open() returns. PageConsole's methods search the collected lines afterwards, and
 * screenshots come back through decodeBase64. The profile folder prepared by the constructor is
 * shared by successive runs.
 */
#include "tests/support/headless_chromium.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace frente_test {
namespace {

constexpr const char* kEnded = "run ended with status ";

// Chromium writes each console message to stderr as
//   [pid:tid:date:INFO:CONSOLE:N] "text", source: URL (N)
std::optional<std::string> consoleText(const std::string& line) {
  size_t tag = line.find(":CONSOLE:");
  if (tag == std::string::npos) return std::nullopt;
  size_t open = line.find("] \"", tag);
  size_t close = line.rfind("\", source: ");
  // The opening mark `] "` is three characters, so the text starts at open + 3; an empty message
  // has close == open + 3 and gives an empty string. Searching for the closing mark from the right
  // keeps a message whole when it contains `", source: ` itself.
  if (open == std::string::npos || close == std::string::npos || close < open + 3)
    return std::nullopt;
  return line.substr(open + 3, close - open - 3);
}

// The browser to start: FRENTE_CHROMIUM, or the chromium found on PATH (Debian's by default).
std::string chromiumCommand() {
  const char* chosen = std::getenv("FRENTE_CHROMIUM");
  // A variable that is set but empty counts as unset.
  return chosen && *chosen ? chosen : "chromium";
}

// Ends the browser and every process it started (its own process group).
void endBrowser(pid_t pid) {
  // A negative pid signals the whole process group, which open() sets up. The browser gets 50
  // waits of 100 ms, about five seconds, to leave by itself before SIGKILL; both paths reap it, so
  // no zombie stays behind.
  kill(-pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(100'000);
  }
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

std::optional<int> PageConsole::endStatus() const {
  for (const auto& line : lines) {
    // rfind from position 0 is a prefix test: "run ended with status 3" gives 3, while the same
    // words later in a line do not count. std::stoi throws when no number follows.
    if (line.rfind(kEnded, 0) == 0) return std::stoi(line.substr(std::strlen(kEnded)));
  }
  return std::nullopt;
}

std::string PageConsole::find(const std::string& text) const {
  for (const auto& line : lines) {
    if (line.find(text) != std::string::npos) return line;
  }
  return {};
}

std::string PageConsole::shown() const {
  std::string text;
  for (const auto& line : lines) text += "\n  " + line.substr(0, 160);
  return text;
}

std::optional<std::string> PageConsole::shot(const std::string& name) const {
  // The data prefix directly after the name makes the whole name match: "shot a" does not pick up
  // "shot ab".
  const std::string head = "shot " + name + " data:image/png;base64,";
  for (const auto& line : lines) {
    if (line.rfind(head, 0) == 0) return decodeBase64(line.substr(head.size()));
  }
  return std::nullopt;
}

HeadlessChromium::HeadlessChromium(std::filesystem::path profile) : profile_(std::move(profile)) {
  // A scenario's taps are not the player's: the page may download more than once anyway.
  std::filesystem::create_directories(profile_ / "Default");
  std::filesystem::create_directories(downloads());
  const std::filesystem::path preferences = profile_ / "Default" / "Preferences";
  // A profile used before keeps the preferences it has.
  if (std::filesystem::exists(preferences)) return;
  std::ofstream(preferences)
      << R"({"download": {"default_directory": ")" << downloads().string()
      << R"(", "prompt_for_download": false, "directory_upgrade": true},)"
      << R"("profile": {"default_content_setting_values": {"automatic_downloads": 1}}})";
}

PageConsole HeadlessChromium::open(const std::string& url, std::chrono::seconds timeout,
                                   Screen screen, const Done& done, const Settled& settled) const {
  std::vector<std::string> args = {
      chromiumCommand(), "--headless", "--disable-gpu", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      // WebGL in software, as on a machine without a GPU.
      "--enable-unsafe-swiftshader", "--enable-logging=stderr", "--v=0",
      "--user-data-dir=" + profile_.string(),
      "--window-size=" + std::to_string(screen.width) + "," + std::to_string(screen.height),
      "--force-device-scale-factor=" + std::to_string(screen.scale),
      "--use-fake-device-for-media-stream",
      screen.mediaAllowed ? "--use-fake-ui-for-media-stream"
                          : "--use-fake-ui-for-media-stream=deny"};
  // Chromium's sandbox refuses to start as root.
  if (geteuid() == 0) args.push_back("--no-sandbox");
  args.push_back(url);

  int err[2];
  if (pipe(err) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid == 0) {
    // Set here and again in the parent, so the group exists whichever process runs first and
    // endBrowser can signal it.
    setpgid(0, 0);
    int none = ::open("/dev/null", O_RDWR);
    dup2(none, 0);
    dup2(none, 1);
    dup2(err[1], 2);
    close(err[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // With the parent's write end open, read would never report the end of the stream after the
  // browser has gone.
  close(err[1]);
  if (pid < 0) throw std::runtime_error("fork failed");
  setpgid(pid, pid);

  PageConsole console;
  Done finished = done ? done : [](const std::string& line) { return line.rfind(kEnded, 0) == 0; };
  // One deadline covers both the reading and the wait for `settled` below.
  auto until = std::chrono::steady_clock::now() + timeout;
  std::string pending;
  char buffer[1 << 16];
  while (!console.finished) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd{err[0], POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the time left is worked out
    // again.
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    ssize_t got = read(err[0], buffer, sizeof buffer);
    if (got <= 0) break;  // the browser has gone
    pending.append(buffer, static_cast<size_t>(got));
    // A read may stop in the middle of a line, so the rest stays in `pending` until its line break
    // arrives. Lines after the finishing one are not collected.
    for (size_t end; !console.finished && (end = pending.find('\n')) != std::string::npos;) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (auto text = consoleText(line)) {
        console.lines.push_back(*text);
        console.finished = finished(*text);
      }
    }
  }
  while (console.finished && settled && !settled() && std::chrono::steady_clock::now() < until)
    usleep(50'000);
  endBrowser(pid);
  close(err[0]);
  return console;
}

std::optional<std::string> decodeBase64(const std::string& text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  int bits = 0, buffered = 0;
  for (char c : text) {
    if (c == '=') break;
    int v = value(c);
    if (v < 0) return std::nullopt;
    // At most 6 bits are left over before the next 6 come in, so 24 are ample, and the mask keeps
    // the int from overflowing on long input. For "TW", 19 and 22 make 1238 with 12 bits; 1238 >>
    // 4 is 77, 'M', and 4 bits wait for the next character.
    buffered = (buffered << 6 | v) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffered >> bits) & 0xFF);
    }
  }
  return out;
}

}  // namespace frente_test
