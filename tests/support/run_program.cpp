/*
 * Runs a program in a forked child whose output goes to two files in a temporary folder, then
 * reads them back once the child has ended. Files rather than pipes let the child print any amount
 * while the parent only waits.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "tests/support/temp_folder.h"

namespace frente_test {

ProgramResult runProgram(const std::vector<std::string>& args) {
  TempFolder folder;
  auto outFile = folder.path() / "out", errFile = folder.path() / "err";
  pid_t pid = fork();
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY);
    int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // execv does not search PATH, so args[0] must be a path. When it fails, the caller sees status
    // 127.
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProgramResult result;
  int status = 0;
  // A failed fork or a child ended by a signal leaves status at -1.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    result.status = WEXITSTATUS(status);
  auto slurp = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  result.out = slurp(outFile);
  result.err = slurp(errFile);
  return result;
}

}  // namespace frente_test
