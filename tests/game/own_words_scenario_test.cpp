/*
 * Runs the game binary as a separate process on a timed script of taps, typed words and gravity,
 * then judges it by its exit status, its output and the files it leaves. The three typed words
 * must be in list1.txt in order, and the results in the log must name only those words. A second
 * run with "prefs" on the same data folder reads back the stored selection.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

using frente_test::runProgram;

// The whole way to a round of the player's own words: menu, categories (places off, own list
// on), the editor with three typed words, the round and its results.
TEST(OwnWordsScenarioTest, TypedWordsArePlayedInTheRound) {
  frente_test::TempFolder folder;
  const auto data = folder.path() / "data";
  // Each line is a time in seconds and an action. The tilts fall within the round and are levelled
  // after 0.3 s, before the same tilt could answer again, and the quit at 39 s leaves time for the
  // results to be logged.
  const auto scenario = folder.write("own_words.txt", R"(0.5 tap startPressed
1.0 tap marcarCategoria1
1.1 tap marcarCategoria0
1.5 tap startGame
2.0 type input Perro
2.1 tap addItem
2.2 type input Gato
2.3 tap addItem
2.4 type input Ñandú
2.5 tap addItem
3.0 tap next
# the round's pre-countdown ends at about 8 s and its 30 s at about 38 s
9.0 gravity 0 0 1
9.3 gravity 0 0 0
11.0 gravity 0 0 -1
11.3 gravity 0 0 0
13.0 gravity 0 0 1
13.3 gravity 0 0 0
39.0 quit
)");
  auto run = runProgram(
      {FRENTE_BINARY, "--scenario", scenario.string(), "--data", data.string(), "--seed", "4"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string& log = run.out;

  std::ifstream list(data / "list1.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(list), std::istreambuf_iterator<char>()),
            "Perro\nGato\nÑandú\n");

  // Results are logged as "<time> <word>,True|False".
  const std::set<std::string> typed{"Perro", "Gato", "Ñandú"};
  std::vector<std::string> played;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    // The word lies between the first space and the last comma, so "12.0 Gato,True" gives Gato.
    // Lines without that shape, or with another ending than True or False, are passed over.
    auto comma = line.rfind(',');
    auto space = line.find(' ');
    if (comma == std::string::npos || space == std::string::npos || space > comma) continue;
    std::string mark = line.substr(comma + 1);
    if (mark == "True" || mark == "False")
      played.push_back(line.substr(space + 1, comma - space - 1));
  }
  ASSERT_EQ(played.size(), 3u) << log;
  // Only membership is checked, because a word may come up again after another one has been drawn.
  for (const auto& word : played) EXPECT_TRUE(typed.count(word)) << word;

  auto prefs = runProgram({FRENTE_BINARY, "prefs", "--data", data.string()});
  ASSERT_EQ(prefs.status, 0) << prefs.err;
  EXPECT_NE(prefs.out.find("categorias\tstring\t0\n"), std::string::npos) << prefs.out;
}

}  // namespace
