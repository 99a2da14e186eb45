/*
 * Compares the whole text printPrefs writes for a store holding ints and strings, so that field
 * order, tabs, escapes and sorting are all pinned at once.
 */
#include "platform/store/prefs_listing.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

TEST(PrefsListingTest, PrintsOneEscapedLinePerSettingSortedByKey) {
  frente_test::TempFolder folder;
  PrefsStore store(folder.path() / "settings.db");
  store.SetString("categorias", "1,2");
  store.SetInt("Tiempo", -60);
  store.SetString("a\tkey", "two\nlines \\ and\r");
  store.SetString("empty", "");

  std::ostringstream out;
  printPrefs(store, out);
  // Keys sort by byte, not by alphabet: 'T' (0x54) comes before 'a' (0x61).
  EXPECT_EQ(out.str(),
            "Tiempo\tint\t-60\n"
            "a\\tkey\tstring\ttwo\\nlines \\\\ and\\r\n"
            "categorias\tstring\t1,2\n"
            "empty\tstring\t\n");
}

}  // namespace
}  // namespace engine
