/*
 * Brings a folder of JSON Schema files in line with a type registry. The schemas are generated in
 * memory, written out one by one, and then used as the list of names to keep while leftover schema
 * files are deleted. Deleting comes last, so a failed write returns early with the old files still
 * there.
 */
#include "apps/lumberlane/schema_command.h"

#include "apps/lumberlane/commands.h"
#include "apps/lumberlane/content_types.h"

#include "engine/content/content_schemas.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace Lumberlane {

namespace {

constexpr std::string_view kSchemaSuffix = ".schema.json";

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Pushes the buffered text out before the state is read, otherwise a full disk might show up
    // only when the file closes. A failed open also ends in false, because writes to such a stream
    // do nothing.
    file.flush();
    return static_cast<bool>(file);
}

} // namespace

int WriteSchemas(const std::filesystem::path& folder, const Engine::TypeRegistry& registry) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "lumberlane: %s: cannot make the folder\n", folder.generic_string().c_str());
        return 1;
    }
    const auto schemas = Engine::ContentSchemas(registry);
    for (const auto& [name, schema] : schemas) {
        if (!WriteFile(folder / name, schema.dump(2) + "\n")) {
            std::fprintf(stderr, "lumberlane: %s: cannot write\n", (folder / name).generic_string().c_str());
            return 1;
        }
    }
    // Leftovers are collected first and removed afterwards, so the folder does not change while it
    // is being walked. The suffix test spares other files: a readme stays, while an
    // old.schema.json without a matching schema goes.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && name.ends_with(kSchemaSuffix) && !schemas.contains(name)) {
            stale.push_back(entry.path());
        }
    }
    for (const auto& path : stale) {
        std::filesystem::remove(path, error);
        std::printf("removed %s\n", path.generic_string().c_str());
    }
    std::printf("%zu schemas written to %s\n", schemas.size(), folder.generic_string().c_str());
    return 0;
}

void AddSchemaCommand(CLI::App& app, CommandContext& context) {
    // Holds the default until DIR is given, and is shared with the callback, which runs after this
    // function has returned.
    auto folder = std::make_shared<std::string>("content/schema");
    CLI::App* command =
        AddCommand(app, "schema",
                   "write the JSON Schema of every content document kind into DIR, for editors "
                   "and the content tests");
    command->add_option("DIR", *folder, "the folder to write (default content/schema)");
    command->callback(
        [&context, folder] { context.status = WriteSchemas(*folder, RegisteredContentTypes()); });
}

} // namespace Lumberlane
