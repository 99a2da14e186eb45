/*
 * Checks which addresses may be opened and how store addresses become web pages, then checks two
 * clipboards by setting text and reading it back. The headless opener and clipboard tell what they
 * did through the log, so each test puts a LogCapture in place first and compares its lines. Only
 * the last test needs SDL, and it starts and stops the library itself.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/media/address_openers.h"
#include "platform/media/clipboards.h"
#include "tests/support/log_capture.h"

namespace {

TEST(AddressOpener, HandsOnOnlyPlainSchemeAddresses) {
  // An address needs a scheme before the colon and something after it: ":nothing" lacks the first,
  // "https:" the second. A leading dash is refused even where a colon follows, as in "-x:y", and
  // so is a space or a line break.
  const std::pair<const char*, bool> cases[] = {
      {"market://details?id=com.example.app", true},
      {"https://example.org/privacy.txt", true},
      {"mailto:someone@example.org", true},
      {"", false},
      {"no-scheme", false},
      {":nothing", false},
      {"https:", false},
      {"--help", false},
      {"-x:y", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nrm", false},
      {"ht tp://example.org", false},
  };
  for (auto [address, fine] : cases) EXPECT_EQ(engine::openableAddress(address), fine) << address;
}

TEST(AddressOpener, StoreAddressesOpenTheStoresWebPageOnTheDesktop) {
  // Only market addresses are rewritten, and their query is kept. Other schemes must come back
  // unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"market://details?id=com.zel.frente",
       "https://play.google.com/store/apps/details?id=com.zel.frente"},
      {"market://search?q=frente", "https://play.google.com/store/search?q=frente"},
      {"https://example.org/a", "https://example.org/a"},
      {"mailto:someone@example.org", "mailto:someone@example.org"},
  };
  for (auto [address, page] : cases) EXPECT_EQ(engine::desktopAddress(address), page) << address;
}

TEST(AddressOpener, HeadlessLogsTheAddressAndRefusesBadOnes) {
  frente_test::LogCapture log;
  engine::LoggedAddressOpener opener;
  EXPECT_TRUE(opener.open("market://details?id=com.example.app"));
  EXPECT_FALSE(opener.open("--version"));
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"Open address: market://details?id=com.example.app",
                                      "Not an address that can be opened: --version"}));
}

TEST(Clipboard, HeadlessKeepsAndLogsWhatWasCopied) {
  frente_test::LogCapture log;
  engine::MemoryClipboard clipboard;
  EXPECT_TRUE(clipboard.setText("https://example.org/app"));
  EXPECT_EQ(clipboard.text(), "https://example.org/app");
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"Copied to the clipboard: https://example.org/app"});
}

// SDL's own clipboard, on the video driver that needs no display; without video it fails and
// says so.
TEST(Clipboard, SdlClipboardRoundTripsAndReportsFailure) {
  frente_test::LogCapture log;
  engine::SdlClipboard clipboard;
  // With no flags SDL starts without video, so the setText that follows has to fail and log one
  // line.
  ASSERT_EQ(SDL_Init(0), 0);
  EXPECT_FALSE(clipboard.setText("before video"));
  EXPECT_EQ(log.lines().size(), 1u);
  // Searching from position 0 makes this a test of the line's start; the reason after it is left
  // open.
  EXPECT_EQ(log.lines()[0].rfind("The clipboard could not be set: ", 0), 0u) << log.lines()[0];
  // SDL reads this hint when video starts, so it must be set before SDL_InitSubSystem.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_TRUE(clipboard.setText("¡copiado!"));
  EXPECT_EQ(clipboard.text(), "¡copiado!");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

}  // namespace
