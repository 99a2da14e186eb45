// Helpers the benchmarks share.
#pragma once

#include <sched.h>

#include <algorithm>
#include <vector>

// The calling thread, and every thread and process it starts while this lives, run on two
// cores, as on a two-core phone.
class TwoCores {
 public:
  TwoCores() {
    sched_getaffinity(0, sizeof saved_, &saved_);
    cpu_set_t two;
    CPU_ZERO(&two);
    CPU_SET(0, &two);
    CPU_SET(1, &two);
    sched_setaffinity(0, sizeof two, &two);
  }
  ~TwoCores() { sched_setaffinity(0, sizeof saved_, &saved_); }
  TwoCores(const TwoCores&) = delete;
  TwoCores& operator=(const TwoCores&) = delete;

 private:
  cpu_set_t saved_;
};

// The middle one of some measurements.
inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
