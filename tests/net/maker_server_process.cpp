/*
 * Runs the server as a child process whose standard output arrives through a pipe. The port
 * methods consume that output line by line, so they must be called in the order the server prints.
 * The child is waited for once, by exitCode() or else by the destructor, and exited_ keeps the
 * destructor from signalling a pid already collected.
 */
#include "tests/net/maker_server_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace nettest {

MakerServer::MakerServer(std::vector<std::string> arguments) {
  if (!kMakerServer) return;
  arguments.insert(arguments.begin(), kMakerServer);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (posix_spawn(&pid_, kMakerServer, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end, or the pipe would never report its end after
  // the child exits.
  close(out[1]);
  stdout_ = out[0];
}

MakerServer::~MakerServer() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (stdout_ >= 0) close(stdout_);
}

std::optional<std::string> MakerServer::nextLine() {
  std::string line;
  char c = 0;
  while (true) {
    pollfd ready{stdout_, POLLIN, 0};
    // Ten silent seconds, a closed pipe or an error all end the wait, and a partly read line is
    // dropped.
    if (poll(&ready, 1, 10000) <= 0 || read(stdout_, &c, 1) != 1) return std::nullopt;
    if (c == '\n') return line;
    line += c;
  }
}

std::optional<int> MakerServer::portOf(const std::string& prefix) {
  std::optional<std::string> line = nextLine();
  if (!line || line->rfind(prefix, 0) != 0) return std::nullopt;
  return std::stoi(line->substr(prefix.size()));
}

int MakerServer::port() {
  return portOf("listening on 127.0.0.1:").value_or(-1);
}

int MakerServer::exitCode() {
  int status = 0;
  if (waitpid(pid_, &status, 0) != pid_) return -1;
  exited_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace nettest
