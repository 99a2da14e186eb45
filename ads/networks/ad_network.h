#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "ads/networks/adapter_values.h"
#include "platform/core/game_object.h"
#include "platform/sdk/simulated_network.h"

namespace frente {

// One ad network the game can use: its adapter (a component, on an object named after it), the
// simulated library that stands in for its client library, and the adapter's values with their
// compiled defaults, the adapter's own member initialisers. Every network is one row of the table
// in screens/ad_networks.cpp; the build settings, the start-up screen and the simulated libraries
// all read that table.
struct AdNetwork {
  // The adapter's name: its object's, and its group in the build settings.
  std::string adapter;
  // Its group under "simulated" in the build settings, naming the network's key; empty for a
  // network that needs no stand-in.
  std::string simulatedGroup;
  std::optional<engine::sdk::SimulatedNetwork> library;
  // Every key the adapter's group may set, with the value it has when the group leaves it out.
  AdapterValues defaults;
  // Adds the adapter to the object, with the given values in place of the defaults.
  std::function<void(engine::GameObject& object, const AdapterValues& values)> mount;
};

// A field of adapter A that a value of the build settings sets, under its key.
template <class A>
struct AdapterField {
  std::string key;
  std::variant<std::string A::*, bool A::*> field;
};

// The row of adapter A: the values its fields have on a fresh adapter become the defaults, and
// mounting sets the given values on the component (the others keep their defaults).
template <class A>
AdNetwork adNetwork(std::string adapter, std::string simulatedGroup,
                    std::optional<engine::sdk::SimulatedNetwork> library,
                    std::vector<AdapterField<A>> fields) {
  AdNetwork network{std::move(adapter), std::move(simulatedGroup), library, {}, {}};
  const A fresh;
  for (const AdapterField<A>& f : fields)
    std::visit([&](auto member) { network.defaults.emplace(f.key, fresh.*member); }, f.field);
  network.mount = [fields](engine::GameObject& object, const AdapterValues& values) {
    A& component = object.AddComponent<A>();
    for (const AdapterField<A>& f : fields) {
      auto given = values.find(f.key);
      if (given == values.end()) continue;
      std::visit(
          [&](auto member) {
            using Value = std::remove_reference_t<decltype(component.*member)>;
            component.*member = std::get<Value>(given->second);
          },
          f.field);
    }
  };
  return network;
}

}  // namespace frente
