#include "engine/content/content_validator.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_file.h"
#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"
#include "engine/scene/layers.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace Engine {

namespace {

constexpr const char* kLayerSettingsPath = "settings/layers.json";

// Copies all the global layer names when made and puts them back when destroyed, so the names
// applied from the checked folder do not outlast the validation.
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

std::string NotAFolder(const std::filesystem::file_status& status) {
    switch (status.type()) {
    case std::filesystem::file_type::not_found:
        return "no such folder";
    case std::filesystem::file_type::regular:
        return "is a file, not a folder (validate checks a whole content folder)";
    default:
        return "is not a folder";
    }
}

} // namespace

ValidationReport ValidateContent(const std::filesystem::path& folder, const TypeRegistry& registry) {
    namespace fs = std::filesystem;
    ValidationReport report;
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::is_directory(status)) {
        report.problems.push_back(folder.generic_string() + ": " + NotAFolder(status));
        return report;
    }
    std::vector<std::string> files;
    std::vector<std::string> linkProblems;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string relative = it->path().lexically_relative(folder).generic_string();
        std::error_code entryError;
        if (it->is_symlink(entryError)) {
            // Checked whatever its name: a folder link could carry content paths out as well. Links to
            // folders are not walked; what they lead to inside the folder is walked where it is.
            if (std::string problem = ContentFile::LinkProblem(folder, it->path()); !problem.empty()) {
                linkProblems.push_back(relative + ": " + problem);
                continue;
            }
        }
        // The editors' schemas (content/schema/*.schema.json) describe content; they are not content.
        if (it->is_regular_file(entryError) && it->path().extension() == ".json" &&
            !it->path().filename().string().ends_with(".schema.json")) {
            files.push_back(relative);
        }
    }
    if (error) {
        report.problems.push_back(folder.generic_string() + ": " + error.message());
    }
    std::sort(linkProblems.begin(), linkProblems.end());
    report.problems.insert(report.problems.end(), linkProblems.begin(), linkProblems.end());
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
    for (const TypeRegistry::RequiredDocument& required : registry.RequiredDocuments()) {
        const std::string what = "the program starts from it, with its " + required.componentType;
        if (std::find(files.begin(), files.end(), required.path) == files.end()) {
            report.problems.push_back(required.path + ": no such file; " + what);
            continue;
        }
        const TypeInfo* type = registry.Find(required.componentType);
        if (!type || database.ErrorOf(required.path)) {
            continue;
        }
        if (const std::optional<bool> holds = database.DocumentHolds(required.path, *type);
            holds && !*holds) {
            report.problems.push_back(required.path + ": /nodes: holds no " + required.componentType + "; " +
                                      what);
        }
    }
    return report;
}

} // namespace Engine
