#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

// Runs the game binary with `args`; its exit status, stdout in `out`.
int runGame(std::vector<std::string> args, const std::filesystem::path& outFile, std::string& out) {
  args.insert(args.begin(), FRENTE_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, FRENTE_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(outFile, std::ios::binary);
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The whole way to a round of the player's own words: menu, categories (places off, own list
// on), the editor with three typed words, the round and its results.
TEST(OwnWordsScenarioTest, TypedWordsArePlayedInTheRound) {
  frente_test::TempFolder folder;
  const auto data = folder.path() / "data";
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
  std::string log;
  ASSERT_EQ(runGame({"--scenario", scenario.string(), "--data", data.string(), "--seed", "4"},
                    folder.path() / "run.out", log),
            0)
      << log;

  std::ifstream list(data / "list1.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(list), std::istreambuf_iterator<char>()),
            "Perro\nGato\nÑandú\n");

  // Results are logged as "<time> <word>,True|False".
  const std::set<std::string> typed{"Perro", "Gato", "Ñandú"};
  std::vector<std::string> played;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    auto comma = line.rfind(',');
    auto space = line.find(' ');
    if (comma == std::string::npos || space == std::string::npos || space > comma) continue;
    std::string mark = line.substr(comma + 1);
    if (mark == "True" || mark == "False")
      played.push_back(line.substr(space + 1, comma - space - 1));
  }
  ASSERT_EQ(played.size(), 3u) << log;
  for (const auto& word : played) EXPECT_TRUE(typed.count(word)) << word;

  std::string prefs;
  ASSERT_EQ(runGame({"prefs", "--data", data.string()}, folder.path() / "prefs.out", prefs), 0);
  EXPECT_NE(prefs.find("categorias\tstring\t0\n"), std::string::npos) << prefs;
}

}  // namespace
