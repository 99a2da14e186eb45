/*
 * Checks that PlayerPrefs passes its calls on to the SettingsStore bound in Services, and answers
 * with the caller's defaults when none is bound.
 */
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/services.h"
#include "platform/store/prefs_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  Services services_;
  frente_test::TempFolder folder_;
};

TEST_F(PlayerPrefsTest, UnboundActsAsAnEmptyStoreThatKeepsNothing) {
  PlayerPrefs::SetInt("Coins", 3);
  PlayerPrefs::SetString("categorias", "2");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 0);
  EXPECT_EQ(PlayerPrefs::GetString("categorias", "1"), "1");
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  // With no store bound the writes above were dropped without an error; only Save reports it, by
  // returning false.
  EXPECT_FALSE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, ReachesTheBoundStoreUntilUnbound) {
  const auto file = folder_.path() / "settings.db";
  {
    PrefsStore store(file);
    // The binding sits in an optional so that it can be ended while the store still exists.
    std::optional<Binding<SettingsStore>> bound(std::in_place, services_.store, store);
    PlayerPrefs::SetInt("Coins", 3);
    PlayerPrefs::SetString("categorias", "2,7");
    EXPECT_TRUE(PlayerPrefs::HasKey("Coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetString("categorias", "1"), "2,7");
    EXPECT_TRUE(PlayerPrefs::Save());
    bound.reset();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 0);
  }
  // The first store has been destroyed by now, so these values come from the file: unbinding only
  // cut the connection.
  PrefsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("Coins", 0), 3);
  EXPECT_EQ(reopened.GetString("categorias", "1"), "2,7");
}

}  // namespace
}  // namespace engine
