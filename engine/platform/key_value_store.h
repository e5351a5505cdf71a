#pragma once

#include "engine/platform/key_value_file_format.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The device's persistent store of text values, one file per profile in the data folder
// (<folder>/<profile>.kv.json). Every Set and Delete is committed to disk before it returns, atomically,
// so a kill at any moment leaves the previous or the new content, never a broken file.
//
// Saved data is outside input. A file that does not parse is moved aside as <file>.corrupt (a numbered
// name when that exists, so earlier copies are never overwritten), one warning names the file and the
// problem, and the store starts empty. An existing file that cannot be read at all, or a corrupt one that
// cannot be moved aside, is never overwritten: the store then keeps changes in memory only and logs one
// error saying so. Oversized or ill-formed entries are refused with an error naming the key; the stored
// value stays as it was.
class KeyValueStore {
public:
    static constexpr std::size_t MaxKeyBytes = KeyValueFileFormat::MaxKeyBytes;
    static constexpr std::size_t MaxValueBytes = KeyValueFileFormat::MaxValueBytes;
    static constexpr std::string_view DefaultProfile = "default";

    // Loads the profile's file from `dataFolder` (which need not exist yet; it is created on the first
    // write). A profile name is 1 to 64 letters, digits, '-' or '_'; any other name logs an error and the
    // default profile is used, so a name can never reach outside the folder.
    explicit KeyValueStore(std::filesystem::path dataFolder, std::string_view profile = DefaultProfile);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::optional<std::string> Get(std::string_view key) const;
    std::string Get(std::string_view key, std::string_view fallback) const;
    bool Has(std::string_view key) const;

    // Stores the value and commits the store. Returns false when the entry is refused (logged; nothing
    // changes) or when the commit fails (logged; the value is kept in memory and the next successful
    // commit writes it).
    bool Set(std::string_view key, std::string_view value);
    // Removes the key and commits; removing an absent key changes nothing and succeeds.
    bool Delete(std::string_view key);

    std::size_t Count() const { return _values.size(); }
    const std::filesystem::path& FilePath() const { return _filePath; }
    // False once the store has stopped writing to protect a file it could not read or move aside.
    bool CommitsEnabled() const { return _commitsEnabled; }

    static bool IsValidProfileName(std::string_view profile);
    static std::string FileNameFor(std::string_view profile);

private:
    void Load();
    // Moves a corrupt file aside without replacing an earlier copy; the path used, or none.
    std::optional<std::filesystem::path> KeepCorruptFile(std::string& problem) const;
    bool Commit();

    std::filesystem::path _folder;
    std::filesystem::path _filePath;
    KeyValueFileFormat::Values _values;
    bool _commitsEnabled = true;
    bool _unsaved = false; // memory holds changes the file lacks (a commit failed)
};

} // namespace Engine
