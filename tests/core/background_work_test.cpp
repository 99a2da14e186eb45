/*
 * Checks that work given to BackgroundWork runs on another thread, and that take() returns its
 * result or throws its exception in the caller.
 */
#include "platform/core/background_work.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "tests/support/wait_for.h"

namespace {

using engine::BackgroundWork;

void pause() {
  std::this_thread::yield();
}

TEST(BackgroundWork, RunsOffTheCallersThreadAndHandsBackItsResultOrItsFailure) {
  const auto caller = std::this_thread::get_id();
  BackgroundWork<std::thread::id> where([] { return std::this_thread::get_id(); });
  ASSERT_TRUE(frente_test::waitFor([&] { return where.isDone(); }, pause));
  EXPECT_NE(where.take(), caller);

  BackgroundWork<int> failing([]() -> int { throw std::runtime_error("bad document"); });
  ASSERT_TRUE(frente_test::waitFor([&] { return failing.isDone(); }, pause));
  // EXPECT_THROW checks only the type, so the inner catch compares the message first and then
  // rethrows; without the rethrow the outer check would see no exception.
  EXPECT_THROW(
      {
        try {
          failing.take();
        } catch (const std::runtime_error& e) {
          EXPECT_EQ(std::string(e.what()), "bad document");
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
