/*
 * Checks that settings objects sharing a key share its stored value and differ only in the default
 * they give while the key is absent.
 */
#include "platform/store/stored_setting.h"

#include <gtest/gtest.h>

#include "platform/core/services.h"
#include "platform/store/prefs_store.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

constexpr IntSetting kConsent{"GDPR_Aceptado", 0};
// Same key as kConsent, but absence reads as 1 instead of 0.
constexpr IntSetting kConsentForAds = kConsent.readingAbsentAs(1);
constexpr StringSetting kSelection{"categorias", "1"};

TEST(StoredSetting, ReadersOfOneKeyDifferOnlyWhileItIsAbsent) {
  frente_test::TempFolder folder;
  PrefsStore store(folder.path() / "settings.db");
  Services run;
  // The setting objects name no store; they reach the one bound here.
  run.store.bind(&store);

  EXPECT_FALSE(kConsent.stored());
  EXPECT_EQ(kConsent.get(), 0);
  EXPECT_EQ(kConsentForAds.get(), 1);
  EXPECT_EQ(kSelection.get(), "1");

  // Written through one reader, seen by both.
  kConsentForAds.set(2);
  kSelection.set("");
  EXPECT_TRUE(kConsent.stored());
  EXPECT_EQ(kConsent.get(), 2);
  EXPECT_EQ(kConsentForAds.get(), 2);
  // An empty selection is a value, not an absent key.
  EXPECT_EQ(kSelection.get(), "");
}

}  // namespace
}  // namespace engine
