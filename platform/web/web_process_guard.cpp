#include "platform/web/web_process_guard.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/core/log.h"

namespace engine {
namespace {

// The watcher is forked from a game that runs threads, so until it ends it may only make
// system calls: no allocation, no locks, no standard streams. It works in these.
char environ_[1 << 16];
char dents_[8192];

bool readWhole(const char* path, char* into, size_t size, size_t& got) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  got = 0;
  for (;;) {
    ssize_t n = read(fd, into + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
    if (got == size) break;
  }
  close(fd);
  return true;
}

// "/proc/<pid>/<leaf>" into `path`.
void procPath(char* path, const char* pid, const char* leaf) {
  char* p = path;
  for (const char* s : {"/proc/", pid, "/", leaf}) {
    while (*s) *p++ = *s++;
  }
  *p = 0;
}

// Whether the process is one of the web engine's ("WPEWebProcess", "WPENetworkProcess") and
// carries `entry` ("NAME=value") among the NUL-separated entries of its environment.
bool marked(const char* pid, const char* entry, size_t entryLength) {
  char path[64];
  size_t got = 0;
  procPath(path, pid, "comm");
  if (!readWhole(path, environ_, sizeof environ_, got) || got < 3 ||
      std::memcmp(environ_, "WPE", 3) != 0)
    return false;
  procPath(path, pid, "environ");
  if (!readWhole(path, environ_, sizeof environ_, got)) return false;
  for (size_t at = 0; at + entryLength <= got;) {
    if (std::memcmp(environ_ + at, entry, entryLength) == 0 &&
        (at + entryLength == got || environ_[at + entryLength] == 0))
      return true;
    const void* end = std::memchr(environ_ + at, 0, got - at);
    if (!end) break;
    at = static_cast<size_t>(static_cast<const char*>(end) - environ_) + 1;
  }
  return false;
}

// Kills the marked processes; true when there were any.
bool killMarked(const char* entry, size_t entryLength) {
  int dir = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  bool any = false;
  for (;;) {
    long n = syscall(SYS_getdents64, dir, dents_, sizeof dents_);
    if (n <= 0) break;
    for (long at = 0; at < n;) {
      auto* d = reinterpret_cast<dirent64*>(dents_ + at);
      at += d->d_reclen;
      const char* name = d->d_name;
      if (name[0] < '1' || name[0] > '9') continue;
      if (marked(name, entry, entryLength)) {
        pid_t pid = 0;
        for (const char* c = name; *c; ++c) pid = pid * 10 + (*c - '0');
        kill(pid, SIGKILL);
        any = true;
      }
    }
  }
  close(dir);
  return any;
}

[[noreturn]] void watch(int fd, const char* entry, size_t entryLength) {
  // A Ctrl-C or a hang-up reaches the whole job: the watcher stays to finish its work.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaction(s, &ignore, nullptr);
  int null = open("/dev/null", O_RDWR);
  for (int std = 0; std < 3 && null >= 0; ++std) dup2(null, std);
  // Nothing else of the game's stays open here: a pipe a test reads, a listening socket.
  for (int other = 3; other < 1024; ++other) {
    if (other != fd) close(other);
  }
  // The game never writes: the read ends when its end closes, at its exit or death.
  for (char byte;;) {
    ssize_t n = read(fd, &byte, 1);
    if (n == 0 || (n < 0 && errno != EINTR)) break;
  }
  // A process still being launched shows up a moment later: look a few times.
  for (int round = 0; round < 5; ++round) {
    killMarked(entry, entryLength);
    timespec pause{0, 50'000'000};
    nanosleep(&pause, nullptr);
  }
  _exit(0);
}

}  // namespace

WebProcessGuard::WebProcessGuard() {
  static std::atomic<int> runs{0};
  mark_ = std::to_string(getpid()) + "." + std::to_string(++runs) + "." +
          std::to_string(static_cast<long>(std::time(nullptr)));
  const std::string entry = std::string(kVariable) + "=" + mark_;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    Log::warning("web view: no guard for the web processes: " + std::string(std::strerror(errno)));
    return;
  }
  pid_t child = fork();
  if (child == 0) watch(ends[0], entry.c_str(), entry.size());
  close(ends[0]);
  if (child < 0) {
    Log::warning("web view: no guard for the web processes: " + std::string(std::strerror(errno)));
    close(ends[1]);
    return;
  }
  watcher_ = child;
  pipe_ = ends[1];
}

WebProcessGuard::~WebProcessGuard() {
  if (pipe_ >= 0) close(pipe_);
  if (watcher_ > 0) {
    while (waitpid(watcher_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

}  // namespace engine
