/*
 * Checks a list of layer names and copies it into the shared Layers table, one name per layer
 * index.
 */
#include "engine/content/layer_settings.h"

#include "engine/scene/layers.h"

namespace Engine {

std::string LayerSettings::Validate() const {
    if (names.size() > static_cast<size_t>(Layers::Count)) {
        return "names: " + std::to_string(names.size()) + " names for " + std::to_string(Layers::Count) +
               " layers";
    }
    if (names.empty() || names[0] != "Default") {
        return "names: layer 0 is named \"Default\"";
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            continue;
        }
        // Comparing with earlier entries only meets each pair once and puts the lower layer first
        // in the message.
        for (size_t j = 0; j < i; ++j) {
            if (names[j] == names[i]) {
                return "names: '" + names[i] + "' names layers " + std::to_string(j) + " and " +
                       std::to_string(i);
            }
        }
    }
    return {};
}

void LayerSettings::Apply() const {
    // Runs over all layers, not just the listed ones, so a shorter list also resets the names past
    // its end.
    for (int layer = 0; layer < Layers::Count; ++layer) {
        Layers::SetName(layer,
                        static_cast<size_t>(layer) < names.size() ? names[static_cast<size_t>(layer)] : "");
    }
}

} // namespace Engine
