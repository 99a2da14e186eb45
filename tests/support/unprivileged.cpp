/*
 * Forks, drops root in the child if needed, runs the body there and sends its verdict back through
 * a pipe. An empty verdict travels as "ok" and is turned back into "" by the parent.
 */
#include "tests/support/unprivileged.h"

#include <sys/wait.h>
#include <unistd.h>

namespace frente_test {

std::string runUnprivileged(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(pipeEnds[0]);
    constexpr uid_t kNobody = 65534;
    std::string verdict;
    // The group changes first: after setuid the process no longer has the right to change it.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
      verdict = "could not become nobody";
    if (verdict.empty()) verdict = body();
    if (verdict.empty()) verdict = "ok";
    ssize_t wrote = write(pipeEnds[1], verdict.data(), verdict.size());
    // _exit skips the exit handlers inherited from the test program.
    _exit(wrote == static_cast<ssize_t>(verdict.size()) ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::string verdict;
  char buffer[512];
  // Reading to the end before waitpid keeps a long verdict from blocking the child on a full pipe.
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    verdict.append(buffer, static_cast<size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child did not finish: " + verdict;
  return verdict == "ok" ? "" : verdict;
}

}  // namespace frente_test
