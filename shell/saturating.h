#pragma once

#include <climits>

namespace frente {

// A stored count plus one, staying at the largest int instead of wrapping to a negative count.
inline int plusOne(int count) {
  return count == INT_MAX ? count : count + 1;
}

}  // namespace frente
