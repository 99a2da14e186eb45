/*
 * Feeds the same input to the engine's usual number functions and to their portable counterparts,
 * and expects both to agree. Reading is compared by error, stopping place and value, for double
 * and float; writing is compared by text.
 */
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The C library's way, used by the browser build, reads and writes numbers exactly as the
// standard library's charconv does here: same value, same stop, same error, same text.
TEST(NumberText, TheBrowsersWayReadsAsCharconvDoes) {
  for (std::string text :
       {"0",     "-0",    "12.5",   "-3.25e2", ".5",
        "5.",    "1e400", "1e-400", "+1",      " 1",
        "0x1p3", "inf",   "-nan",   "1.5abc",  "",
        "-",     "e5",    "2.5e",   "1,5",     "340282356779733661637539395458142568448",
        "0.1"}) {
    // Both start from the same value that no listed text gives, so a result left unwritten on one
    // side only would show.
    double std = -1, portable = -1;
    auto a = engine::readNumber(text.data(), text.data() + text.size(), std);
    auto b = engine::portableReadNumber(text.data(), text.data() + text.size(), portable);
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
    // NaN never equals itself, so "-nan" is compared by error and stopping place only.
    if (a.ec == std::errc() && !std::isnan(std)) {
      EXPECT_EQ(std, portable) << '"' << text << '"';
    }
    // The 39-digit text fits a double but lies just above the largest float, about 3.4028235e38,
    // so it tests the edge of the range only here.
    float stdFloat = -1, portableFloat = -1;
    auto c = engine::readNumber(text.data(), text.data() + text.size(), stdFloat);
    auto d = engine::portableReadNumber(text.data(), text.data() + text.size(), portableFloat);
    EXPECT_EQ(c.ec, d.ec) << '"' << text << "\" as float";
    if (c.ec == std::errc() && !std::isnan(stdFloat)) {
      EXPECT_EQ(stdFloat, portableFloat) << '"' << text << "\" as float";
    }
  }
}

TEST(NumberText, TheBrowsersWayWritesTheShortestTextAsCharconvDoes) {
  for (double value : {0.0, -0.0, 1.0, 100.0, 1e20, 1e21, 1e22, 123456789.0, 0.1, 0.001, 1e-5,
                       1.5e-7, 3.14159, -2.5, 1.0 / 3, 5e-324, 1.7976931348623157e308, 60.0,
                       std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(engine::portableShortestNumberText(value), engine::shortestNumberText(value))
        << value;
  }
}

}  // namespace
