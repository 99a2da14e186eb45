#pragma once

#include <functional>
#include <string>

namespace frente_test {

// Runs `body` in a child process bound by file permissions: when the tests run as root (who may
// write any file), the child first becomes the user nobody. The child's verdict comes back: ""
// when all went as expected, else what did not.
std::string runUnprivileged(const std::function<std::string()>& body);

}  // namespace frente_test
