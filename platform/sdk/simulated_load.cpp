/*
 * Turns a request to a simulated network into a coroutine of the running World that waits on
 * unscaled time and then calls back. A load settles its fill at once and passes the outcome along
 * the same path as any other delayed callback. The owner is held only weakly during the wait, so
 * dropping it cancels the callback.
 */
#include "platform/sdk/simulated_load.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/services.h"
#include "platform/core/world.h"

namespace engine::sdk::detail {
namespace {

// Frame steps add up in floating point; a due time this close counts as reached.
constexpr double kSlack = 1e-6;

Routine later(double seconds, std::weak_ptr<const void> owner, std::function<void()> action) {
  // A delay of 1.0 waits 0.999999, so frame steps that add up to just under 1.0 still end it on
  // that frame. A delay of 0 is clamped rather than going negative.
  co_await unscaledSeconds(std::max(0.0, seconds - kSlack));
  // Held while the action runs: a callback may drop the last other reference to its own ad.
  std::shared_ptr<const void> alive = owner.lock();
  if (alive) action();
}

}  // namespace

void say(SimulatedNetwork network, std::string_view text) {
  Log::write(std::string(network.name) + " (simulated): " + std::string(text));
}

bool runLater(SimulatedNetwork network, double seconds, std::weak_ptr<const void> owner,
              std::function<void()> action) {
  World* world = services().world;
  if (!world) {
    say(network, "no world is running, a callback is dropped");
    return false;
  }
  world->StartCoroutine(later(seconds, std::move(owner), std::move(action)));
  return true;
}

bool startLoad(SimulatedNetwork network, std::string_view what, std::weak_ptr<const void> owner,
               std::function<void(bool filled)> answer) {
  if (!services().world) {
    say(network, "no world is running, " + std::string(what) + " will never load");
    return false;
  }
  const SimulatedNetworkBehaviour& behaviour = simulatedBehaviour(network);
  using Fill = SimulatedNetworkBehaviour::Fill;
  // Random is drawn only for Fraction, so Always and Never leave the seeded sequence untouched.
  // With fillFraction 0.25 a draw of 0.2 fills and 0.3 does not.
  bool filled = behaviour.fill == Fill::Always ||
                (behaviour.fill == Fill::Fraction && Random::value() < behaviour.fillFraction);
  return runLater(network, behaviour.loadDelaySeconds, std::move(owner),
                  [answer = std::move(answer), filled] { answer(filled); });
}

}  // namespace engine::sdk::detail
