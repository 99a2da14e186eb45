// The web engine's processes end with the game however it ends, even when a page's script
// never yields: here the game is killed with SIGKILL while such a page is open.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "tests/net/local_servers.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_for.h"
#include "tests/web/web_processes.h"

extern char** environ;

namespace {

void pause() {
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST(WebProcessesAtExit, AKilledGameTakesItsBusyPagesProcessesWithIt) {
  nettest::LocalHttpServer server([](httplib::Server& s) {
    s.Get("/busy", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<body>busy<script>setTimeout(() => { for (;;) {} }, 100)</script>",
                    "text/html");
    });
  });
  frente_test::TempFolder folder;
  const std::string data = (folder.path() / "data").string();
  auto config = folder.write(
      "config.json", R"({"splashScript": {"privacyPolicy": ")" + server.url("/busy") + "\"}}");
  auto scenario = folder.write("scenario.txt", "0.5 tap settingsPressed\n1 tap policy\n120 quit\n");
  std::vector<std::string> args{FRENTE_BINARY,   "--headless", "--realtime",
                                "--data",        data,         "--config",
                                config.string(), "--scenario", scenario.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t game = 0;
  ASSERT_EQ(posix_spawn(&game, argv[0], &quiet, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&quiet);

  // The web processes carry the game's data folder in their environment.
  bool started =
      frente_test::waitFor([&] { return !webtest::webProcessesWith(data).empty(); }, pause);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the script is looping now
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  ASSERT_TRUE(started) << "the privacy page never opened";
  // At once, not after the web engine's own watchdog gives up on the busy process (10 s).
  EXPECT_TRUE(frente_test::waitFor([&] { return webtest::webProcessesWith(data).empty(); }, pause,
                                   std::chrono::seconds(5)));
  for (pid_t left : webtest::webProcessesWith(data)) kill(left, SIGKILL);
}

}  // namespace
