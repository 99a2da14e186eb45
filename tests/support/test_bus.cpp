/*
 * Starts a private dbus-daemon from a configuration written into a temporary folder and learns its
 * address from what it prints. The constructor returns only once that address has arrived; the
 * destructor stops the daemon and reaps it before the folder is removed.
 */
#include "tests/support/test_bus.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace frente_test {

TestBus::TestBus() {
  auto config = folder_.write("bus.conf", R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)" + folder_.path().string() +
                                              R"(</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that dies takes its bus with it
    dup2(out[1], 1);
    close(out[0]);
    std::string configArg = "--config-file=" + config.string();
    // With --nofork the daemon keeps the pid that fork returned, which the destructor signals and
    // waits for.
    execl("/usr/bin/dbus-daemon", "dbus-daemon", configArg.c_str(), "--nofork", "--print-address=1",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  // Reads up to the first line break. If the daemon cannot start, the pipe closes without a byte
  // and the empty address is reported below.
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
  close(out[0]);
  if (address_.empty()) throw std::runtime_error("dbus-daemon did not start");
}

TestBus::~TestBus() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace frente_test
