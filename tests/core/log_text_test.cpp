/*
 * Runs text through logText and compares the escaped, shortened result.
 */
#include "platform/core/log_text.h"

#include <gtest/gtest.h>

namespace {

TEST(LogText, EscapesControlCharactersAndCapsTheLength) {
  struct Case {
    std::string text;
    size_t max;
    // The cap counts bytes: "añ" has three, so a cap of 2 would split "ñ"; the cut moves back to
    // "a" and reports 2 more.
    std::string logged;
  } cases[] = {
      {"plain text, ñandú", 100, "plain text, ñandú"},
      {"one\r\nforged line", 100, "one\\r\\nforged line"},
      {std::string("nul\0bell\a\x1b[2Jdel\x7f", 17), 100, "nul\\x00bell\\x07\\x1B[2Jdel\\x7F"},
      {"tab\there \\n", 100, "tab\\there \\\\n"},
      {"abcdef", 4, "abcd... (2 more bytes)"},
      // Never half a character: "ñ" is two bytes.
      {"aññ", 4, "añ... (2 more bytes)"},
      {"añ", 2, "a... (2 more bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::logText(c.text, c.max), c.logged) << c.text;
}

}  // namespace
