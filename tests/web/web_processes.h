#pragma once

#include <sys/types.h>

#include <vector>

namespace webtest {

// The web engine's processes (WPEWebProcess, WPENetworkProcess) that are children of this one.
std::vector<pid_t> webProcesses();

}  // namespace webtest
