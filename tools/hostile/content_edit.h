#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace Hostile {

// A working copy of a content folder for one hostile change: copied once, each change written over
// one file and undone from the original afterwards.
class ContentCopy {
public:
    ContentCopy(std::filesystem::path original, std::filesystem::path copy);

    const std::filesystem::path& Folder() const { return _copy; }

    // The file (relative to the folder) as JSON, as the copy has it now.
    nlohmann::json Read(const std::string& file) const;
    // Writes the file into the copy: a JSON document, or raw bytes.
    void Write(const std::string& file, const nlohmann::json& document) const;
    void WriteBytes(const std::string& file, const std::string& bytes) const;
    // Sets the value at a JSON pointer of the file in the copy (std::nullopt deletes the key or
    // element there); false when the pointer's parent is not in the file.
    bool Set(const std::string& file, const std::string& pointer, const std::optional<nlohmann::json>& value);
    // Puts every file back as the original has it and removes files the original lacks.
    void Restore() const;

private:
    std::filesystem::path _original;
    std::filesystem::path _copy;
};

// Applies one change to a document: sets the pointer's value or deletes it. False when the parent of
// the pointer is missing or is not an object or array.
bool SetAt(nlohmann::json& document, const std::string& pointer, const std::optional<nlohmann::json>& value);

} // namespace Hostile
