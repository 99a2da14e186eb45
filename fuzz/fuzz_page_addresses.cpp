// What a house page hands the game: the addresses it asks to go to (origin and scheme checks)
// and its script messages (on their way to the log). The input is an address, a NUL, and a
// message.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log_text.h"
#include "platform/web/message_budget.h"
#include "platform/web/web_origin.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view url = input.substr(0, input.find('\0'));
  std::string_view message = url.size() < input.size() ? input.substr(url.size() + 1) : "";

  std::string origin = engine::webOrigin(url);
  for (char c : origin) check(!(c >= 'A' && c <= 'Z'));
  // An address is always at home on its own origin, and never on no origin at all.
  if (!origin.empty()) check(engine::staysInView(url, {origin}));
  if (engine::mayOpenOutside(url)) {
    check(origin.starts_with("http://") || origin.starts_with("https://") ||
          origin.starts_with("mailto:") || origin.starts_with("market:"));
    check(!engine::staysInView(url, {}) || origin.empty());
  }

  for (size_t cap : {size_t{0}, size_t{7}, size_t{1024}}) {
    std::string logged = engine::logText(message, cap);
    for (unsigned char c : logged) check(c >= 0x20 && c != 0x7F);
    check(logged.size() <= 4 * cap + 64);  // every kept byte at most "\xNN", and the note
  }

  // However the messages come, no more pass than a burst and the rate allow.
  engine::MessageBudget budget;
  int64_t now = 0, passed = 0;
  for (unsigned char c : message) {
    now += c * 1000;
    passed += budget.take(now);
  }
  check(passed <=
        engine::MessageBudget::kBurst + now * engine::MessageBudget::kPerSecond / 1000000);
  return 0;
}
