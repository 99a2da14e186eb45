#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using frente_test::runProgram;

// A whole round with filming on, as players would go through it: wait for the film, replay a
// few seconds of it, save it, share it twice (the second share asks for a rating), give five
// stars, and leave the results with back, which deletes the film.
TEST(RoundVideoScenario, ReplaySaveShareRateAndBack) {
  frente_test::TempFolder folder;
  fs::path data = folder.path() / "data", gallery = folder.path() / "gallery";
  std::string shots = folder.path().string() + "/";
  auto scenario = folder.write("round.txt",
                               "0.5 tap startPressed\n"
                               "1.0 tap startGame\n"
                               "# 5 s of countdown and a 30 s round; then the film is finished\n"
                               "2 wait panelVideo 120\n"
                               "2.5 shot " +
                                   shots +
                                   "results.png\n"
                                   "3 tap Preview\n"
                                   "6 shot " +
                                   shots +
                                   "replay.png\n"
                                   "6.5 key back\n"
                                   "7 tap Guardar\n"
                                   "8 tap Compartir\n"
                                   "9 tap Compartir\n"
                                   "9.5 shot " +
                                   shots +
                                   "rateus.png\n"
                                   "10 tap StarPressed5\n"
                                   "10.5 tap SendRate\n"
                                   "11 shot " +
                                   shots +
                                   "thanks.png\n"
                                   "14.5 tap back\n"
                                   "15 quit\n");
  // Started in the test's folder with the data folder given relative to it: the paths the game
  // logs and stores are absolute all the same, so a later launch finds the film from anywhere.
  auto run = runProgram({"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", folder.path().string(),
                         FRENTE_BINARY, "--headless", "--scenario", scenario.string(), "--data",
                         "data", "--seed", "3", "--device", "gallery=" + gallery.string()});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  // With no wall clock to keep up with, every frame of the 35 seconds is filmed.
  EXPECT_NE(run.out.find("Recording finished: 1050 frames, 0 dropped"), std::string::npos)
      << run.out;

  std::smatch saved;
  ASSERT_TRUE(std::regex_search(run.out, saved,
                                std::regex("Gallery: saved (\\S+recording_\\S+\\.mp4) as (\\S+)")))
      << run.out;
  fs::path film = saved[1].str(), copy = saved[2].str();
  EXPECT_EQ(film.parent_path(), data);
  EXPECT_EQ(copy.parent_path(), gallery);
  EXPECT_NE(run.out.find("Movie player: playing " + film.string()), std::string::npos);
  // Shared twice, each share followed by the interstitial request.
  std::istringstream out(run.out);
  std::vector<std::string> log;
  for (std::string line; std::getline(out, line);) log.push_back(line);
  int shares = 0;
  for (size_t i = 0; i + 1 < log.size(); ++i) {
    if (!log[i].ends_with("Share sheet: offering " + film.string() +
                          " to the device's applications"))
      continue;
    ++shares;
    EXPECT_TRUE(log[i + 1].ends_with(" aaa11: Cargando Inter 0")) << log[i + 1];
  }
  EXPECT_EQ(shares, 2);
  EXPECT_NE(run.out.find("Open address: https://"), std::string::npos);  // five stars: the store

  EXPECT_FALSE(fs::exists(film));  // back deleted it
  EXPECT_TRUE(fs::exists(copy));   // the gallery keeps its copy
  for (const char* shot : {"results.png", "replay.png", "rateus.png", "thanks.png"})
    EXPECT_TRUE(fs::exists(folder.path() / shot)) << shot;

  auto prefs = runProgram({FRENTE_BINARY, "prefs", "--data", data.string()});
  for (const char* line : {"IsRated\tint\t1", "borrar\tint\t0", "NumToAsk\tint\t4",
                           "NumTimesShared\tint\t0", "RateToSend\tint\t1"})
    EXPECT_NE(prefs.out.find(line), std::string::npos) << line << "\n" << prefs.out;
}

}  // namespace
