#pragma once

namespace frente {

// The short round a launch without a display (or a headless launch without a scenario) plays:
// from the menu through the categories into the round, a few answers by tilting and swiping,
// the results.
extern const char* const kHeadlessDemoScenario;

}  // namespace frente
