/*
 * Opens tables of C library functions by name through LibraryTable and checks both outcomes of
 * open(). One table can be filled, one asks for a function that does not exist, and one names a
 * library that is not there. A null result goes with a reason written into the caller's string.
 * readyCalls is shared by the tables that have ready() and shows whether a table got as far as
 * being usable.
 */
#include "platform/core/library_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

// Declared, and found in no library.
extern "C" int frente_function_nowhere(int);

namespace {

int readyCalls = 0;

#define LIBC_FUNCTIONS(F) \
  F(getpid)               \
  F(strlen)

struct Libc : engine::LibraryTable<Libc> {
  static constexpr const char* kWhat = "the C library";
  static constexpr const char* kFiles[] = {"libc.so.6"};
  FRENTE_LIBRARY_FUNCTIONS(LIBC_FUNCTIONS)
  void ready() const { ++readyCalls; }
};

// strlen can be found, so the reason for failing must name the second entry alone.
#define LACKING_FUNCTIONS(F) \
  F(strlen)                  \
  F(frente_function_nowhere)

struct Lacking : engine::LibraryTable<Lacking> {
  static constexpr const char* kWhat = "the C library";
  static constexpr const char* kFiles[] = {"libc.so.6"};
  FRENTE_LIBRARY_FUNCTIONS(LACKING_FUNCTIONS)
  void ready() const { ++readyCalls; }
};

struct Absent : engine::LibraryTable<Absent> {
  static constexpr const char* kWhat = "the missing libraries";
  // The first file can load; the failure has to come from the second.
  static constexpr const char* kFiles[] = {"libc.so.6", "libfrente-nowhere.so.0"};
  FRENTE_LIBRARY_FUNCTIONS(LIBC_FUNCTIONS)
};

TEST(LibraryTableTest, FindsEveryFunctionOnceAndCallsThrough) {
  std::string why;
  const Libc* libc = Libc::open(why);
  ASSERT_NE(libc, nullptr) << why;
  EXPECT_EQ(libc->getpid(), getpid());
  EXPECT_EQ(Libc::get().strlen("frente"), 6u);
  EXPECT_EQ(Libc::open(why), libc);  // the same table, not opened again
  EXPECT_EQ(readyCalls, 1);
}

TEST(LibraryTableTest, AMissingLibraryOrFunctionFailsWithItsName) {
  std::string why;
  EXPECT_EQ(Absent::open(why), nullptr);
  EXPECT_EQ(why.rfind("libfrente-nowhere.so.0 did not load: ", 0), 0u) << why;
  why.clear();
  EXPECT_EQ(Absent::open(why), nullptr);  // every later ask says why too
  EXPECT_NE(why.find("libfrente-nowhere.so.0"), std::string::npos);

  // Compared with its earlier value, because the count depends on which tests ran before.
  int before = readyCalls;
  EXPECT_EQ(Lacking::open(why), nullptr);
  EXPECT_EQ(why, "the C library lack frente_function_nowhere");
  EXPECT_EQ(readyCalls, before);  // not ready: nothing may be called
}

}  // namespace
