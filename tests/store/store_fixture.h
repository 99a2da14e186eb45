/*
 * Ties a temporary folder and a log recording to the lifetime of an object, so a test that
 * declares them has both undone even when it ends early.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace frente_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "frente-store-XXXXXX").string();
    // mkdtemp fills in the six X in place and creates the folder. If it fails, path_ stays empty
    // and the destructor removes nothing.
    if (mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~TempFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every log line written while it lives.
class LogCapture {
 public:
  LogCapture()
      : id_(engine::Log::addSink([this](std::string_view line) { lines_.emplace_back(line); })) {}
  ~LogCapture() { engine::Log::removeSink(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  // Declared before id_, whose initialiser registers the sink that appends here.
  std::vector<std::string> lines_;
  int id_;
};

}  // namespace frente_test
