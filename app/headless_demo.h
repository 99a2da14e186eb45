#pragma once

namespace frente {

// The short round a launch without a display (or a headless launch without a scenario) plays:
// into the round from the menu, a few answers by tilting and swiping, the results.
extern const char* const kHeadlessDemoScenario;

}  // namespace frente
