#include "engine/content/content_validator.h"

#include "engine/content/asset_database.h"
#include "engine/content/layer_settings.h"
#include "engine/scene/layers.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace Engine {

namespace {

constexpr const char* kLayerSettingsPath = "settings/layers.json";

class LayerNamesRestorer {
public:
    LayerNamesRestorer() {
        for (int layer = 0; layer < Layers::Count; ++layer) {
            _names[static_cast<size_t>(layer)] = Layers::Name(layer);
        }
    }
    ~LayerNamesRestorer() {
        for (int layer = 0; layer < Layers::Count; ++layer) {
            Layers::SetName(layer, _names[static_cast<size_t>(layer)]);
        }
    }

private:
    std::array<std::string, Layers::Count> _names;
};

} // namespace

ValidationReport ValidateContent(const std::filesystem::path& folder, const TypeRegistry& registry) {
    ValidationReport report;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        report.problems.push_back(folder.generic_string() + ": no such folder");
        return report;
    }
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // The editors' schemas (content/schema/*.schema.json) describe content; they are not content.
        if (it->is_regular_file(error) && it->path().extension() == ".json" &&
            !it->path().filename().string().ends_with(".schema.json")) {
            files.push_back(it->path().lexically_relative(folder).generic_string());
        }
    }
    if (error) {
        report.problems.push_back(folder.generic_string() + ": " + error.message());
    }
    std::sort(files.begin(), files.end());
    report.files = files.size();

    const LayerNamesRestorer restoreLayers;
    AssetDatabase database(folder, registry);
    database.SetErrorSink([&](const ContentError& problem) {
        std::string line = problem.Text();
        if (std::find(report.problems.begin(), report.problems.end(), line) == report.problems.end()) {
            report.problems.push_back(std::move(line));
        }
    });
    if (std::find(files.begin(), files.end(), kLayerSettingsPath) != files.end()) {
        if (auto* layers = database.Load<LayerSettings>(kLayerSettingsPath)) {
            layers->Apply();
        }
    }
    for (const std::string& file : files) {
        database.Check(file);
    }
    return report;
}

} // namespace Engine
