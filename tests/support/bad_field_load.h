#pragma once

#include "log_capture.h"

#include "engine/content/asset_database.h"

#include <string>
#include <vector>

namespace TestSupport {

// One component with bad designer fields, as a content author would write it.
struct BadField {
    const char* name;
    const char* component;
    const char* fields;
    const char* error; // after "bad.json: /nodes/0/components/0/fields/"
};

// Loads a one-node prefab "bad.json" holding the case's component; returns whether it loaded and the error
// lines it logged.
struct BadFieldLoad {
    bool loaded;
    std::vector<std::string> errors;
};

inline BadFieldLoad LoadBadField(Engine::AssetDatabase& assets, const BadField& bad) {
    assets.AddSource("bad.json", std::string(R"({"nodes": [{"name": "N", "components": [{"type": ")") +
                                     bad.component + R"(", "fields": )" + bad.fields + "}]}]}");
    LogCapture capture;
    const bool loaded = assets.LoadPrefab("bad.json") != nullptr;
    return {loaded, capture.Errors()};
}

inline std::string BadFieldMessage(const BadField& bad) {
    return std::string("bad.json: /nodes/0/components/0/fields/") + bad.error;
}

} // namespace TestSupport
