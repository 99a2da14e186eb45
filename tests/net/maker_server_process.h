#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace nettest {

#ifdef FRENTE_MAKER_SERVER
inline constexpr const char* kMakerServer = FRENTE_MAKER_SERVER;
#else
inline constexpr const char* kMakerServer = nullptr;
#endif

// The built frente-maker-server, run as a child process with these arguments and stopped (by
// its pid) at the end.
class MakerServer {
 public:
  explicit MakerServer(std::vector<std::string> arguments);
  ~MakerServer();
  MakerServer(const MakerServer&) = delete;
  MakerServer& operator=(const MakerServer&) = delete;

  // The next line the server prints, or none when it ends or stays silent.
  std::optional<std::string> nextLine();
  // The port from the next line when it reads PREFIX then the port.
  std::optional<int> portOf(const std::string& prefix);
  // The port from "listening on 127.0.0.1:PORT", the first line, or -1.
  int port();
  int exitCode();

 private:
  pid_t pid_ = -1;
  int stdout_ = -1;
  bool exited_ = false;
};

}  // namespace nettest
