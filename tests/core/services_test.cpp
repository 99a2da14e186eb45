#include "platform/core/services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/device_info.h"
#include "platform/media/address_opener.h"
#include "platform/media/clipboard.h"
#include "platform/net/http.h"
#include "platform/store/player_prefs.h"
#include "platform/store/settings_store.h"

namespace engine {
namespace {

// Remembers one text, as a system clipboard would.
class NoteClipboard final : public Clipboard {
 public:
  bool setText(std::string_view text) override {
    held = text;
    return true;
  }
  std::string text() override { return held; }
  std::string held;
};

TEST(Services, UnboundSlotsGiveTheirDoNothingStandIns) {
  Services run;
  EXPECT_FALSE(services().clipboard->setText("code"));
  EXPECT_EQ(services().clipboard->text(), "");
  EXPECT_FALSE(services().openAddress->open("https://example.invalid/"));
  EXPECT_EQ(services().device->country, "00");
  PlayerPrefs::SetInt("Coins", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", 1), 1);
  EXPECT_FALSE(PlayerPrefs::Save());

  // No network: the request has ended, as a failure a routine can read, never a hang.
  auto request = services().http->get("http://127.0.0.1:9/");
  EXPECT_TRUE(request->isDone());
  EXPECT_TRUE(request->transportError());
  EXPECT_FALSE(request->error().empty());
  EXPECT_EQ(request->text(), "");
}

TEST(Services, BindingsLastForTheirScopeAndRunsNest) {
  NoteClipboard outer, inner;
  Services run;
  Binding<Clipboard> bound(run.clipboard, outer);
  {
    Binding<Clipboard> again(run.clipboard, inner);
    services().clipboard->setText("inner");
  }
  services().clipboard->setText("outer");
  EXPECT_EQ(inner.held, "inner");
  EXPECT_EQ(outer.held, "outer");

  {
    // A second run (a test relaunching the app) sees nothing of the first one's bindings.
    Services relaunch;
    EXPECT_EQ(&services(), &relaunch);
    EXPECT_FALSE(services().clipboard->setText("lost"));
  }
  EXPECT_EQ(&services(), &run);
  EXPECT_EQ(services().clipboard->text(), "outer");
}

// Says, as it goes, which clipboard it finds bound: its own slot must be given back first.
class LeavingClipboard final : public Clipboard {
 public:
  LeavingClipboard(std::vector<std::string>& heard, std::string name)
      : heard_(heard), name_(std::move(name)) {}
  ~LeavingClipboard() override {
    heard_.push_back(name_ + " sees " + services().clipboard->text());
  }
  bool setText(std::string_view) override { return false; }
  std::string text() override { return name_; }

 private:
  std::vector<std::string>& heard_;
  std::string name_;
};

TEST(Services, ABoundSetGivesItsSlotsBackInTheReverseOrder) {
  std::vector<std::string> heard;
  NoteClipboard kept;
  kept.held = "kept";
  Services run;
  {
    BoundServices bound;
    bound.bind(run.clipboard, kept);
    LeavingClipboard& made = bound.make<LeavingClipboard>(run.clipboard, heard, "made");
    EXPECT_EQ(&*services().clipboard, &made);
    bound.make<LeavingClipboard>(run.clipboard, heard, "later");
  }
  // Each goes once the slot holds what was bound before it; at the end nothing is bound.
  EXPECT_EQ(heard, (std::vector<std::string>{"later sees made", "made sees kept"}));
  EXPECT_FALSE(run.clipboard.bound());
}

}  // namespace
}  // namespace engine
