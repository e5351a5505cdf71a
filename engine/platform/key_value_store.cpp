/*
 * Keeps one profile's entries in memory and rewrites the whole file after a change. The
 * constructor settles the file path before it calls Load, which reads from that path. Set and
 * Delete alter the map first and then call Commit, which counts the state as unsaved until the
 * file has been replaced. Load turns commits off when the file cannot be read, or is corrupt and
 * cannot be moved aside, and from then on Commit refuses to write. No lock guards the map or the
 * flags, so use from several threads needs ordering by the callers.
 */
#include "engine/platform/key_value_store.h"

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/posix_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

constexpr std::size_t MaxProfileNameBytes = 64;
constexpr int MaxCorruptCopies = 1000;

} // namespace

KeyValueStore::KeyValueStore(std::filesystem::path dataFolder, std::string_view profile)
    : _folder(std::move(dataFolder)) {
    if (!IsValidProfileName(profile)) {
        Log::Error("key-value store: profile name " + KeyValueFileFormat::QuoteKey(profile) +
                   " is not 1 to 64 letters, digits, '-' or '_'; using the profile \"" +
                   std::string(DefaultProfile) + "\"");
        profile = DefaultProfile;
    }
    _filePath = _folder / FileNameFor(profile);
    Load();
}

bool KeyValueStore::IsValidProfileName(std::string_view profile) {
    if (profile.empty() || profile.size() > MaxProfileNameBytes) {
        return false;
    }
    // Dots and slashes are outside the allowed set, so a name such as "../a" is refused before it
    // can become part of a path.
    for (char c : profile) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::string KeyValueStore::FileNameFor(std::string_view profile) {
    return std::string(profile) + ".kv.json";
}

std::optional<std::string> KeyValueStore::Get(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string KeyValueStore::Get(std::string_view key, std::string_view fallback) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string(fallback) : it->second;
}

bool KeyValueStore::Has(std::string_view key) const {
    return _values.find(key) != _values.end();
}

bool KeyValueStore::Set(std::string_view key, std::string_view value) {
    if (auto fault = KeyValueFileFormat::CheckEntry(key, value)) {
        Log::Error("key-value store " + _filePath.string() + ": refused to store " +
                   KeyValueFileFormat::QuoteKey(key) + ": " + *fault);
        return false;
    }
    auto it = _values.find(key);
    if (it != _values.end()) {
        // An equal value skips the write only while the file is up to date. After a failed commit
        // _unsaved is true, so setting the same value again tries the save once more.
        if (it->second == value && !_unsaved) {
            return _commitsEnabled;
        }
        it->second.assign(value);
    } else {
        _values.emplace(std::string(key), std::string(value));
    }
    return Commit();
}

bool KeyValueStore::Delete(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        // With commits off this gives false, the same answer that removing a present key gives.
        return _commitsEnabled;
    }
    _values.erase(it);
    return Commit();
}

bool KeyValueStore::Commit() {
    // Raised before the early returns, so a failure on the way leaves it set. Each commit writes
    // the full map, so the next one that succeeds also carries the changes that failed earlier.
    _unsaved = true;
    if (!_commitsEnabled) {
        return false;
    }
    if (!DataDirectory::Create(_folder)) {
        return false;
    }
    std::string problem;
    if (!AtomicFile::Replace(_filePath, KeyValueFileFormat::Write(_values), problem)) {
        Log::Error("key-value store " + _filePath.string() + ": cannot save: " + problem);
        return false;
    }
    _unsaved = false;
    return true;
}

void KeyValueStore::Load() {
    std::string content;
    std::string problem;
    switch (PosixFile::ReadAll(_filePath, content, problem)) {
    // With no file the store stays empty and commits stay on, so the first Set creates it.
    case PosixFile::ReadOutcome::Missing:
        return;
    case PosixFile::ReadOutcome::Failed:
        _commitsEnabled = false;
        Log::Error("key-value store " + _filePath.string() + ": cannot read: " + problem +
                   "; starting empty and saving nothing this session, so the file is left as it is");
        return;
    case PosixFile::ReadOutcome::Read:
        break;
    }
    if (auto values = KeyValueFileFormat::Parse(content, problem)) {
        _values = std::move(*values);
        return;
    }
    std::string moveProblem;
    // Commits stay on after a successful move, because the original name is free again and the
    // next commit writes a fresh file there.
    if (auto kept = KeepCorruptFile(moveProblem)) {
        Log::Warning("key-value store " + _filePath.string() + " is corrupt: " + problem +
                     "; starting empty, the file is kept as " + kept->string());
        return;
    }
    _commitsEnabled = false;
    Log::Error("key-value store " + _filePath.string() + " is corrupt: " + problem +
               "; it cannot be moved aside (" + moveProblem +
               "), so the store starts empty and saves nothing this session");
}

std::optional<std::filesystem::path> KeyValueStore::KeepCorruptFile(std::string& problem) const {
    for (int copy = 1; copy <= MaxCorruptCopies; ++copy) {
        std::filesystem::path target = _filePath;
        // The += operator appends to the file name without a path separator. If
        // default.kv.json.corrupt exists, the second pass tries default.kv.json.corrupt.2.
        target += copy == 1 ? std::string(".corrupt") : ".corrupt." + std::to_string(copy);
        std::error_code error;
        // symlink_status looks at the name itself, so a dangling link counts as taken. Errors
        // other than a missing name also give another type, and that candidate is skipped.
        if (std::filesystem::symlink_status(target, error).type() != std::filesystem::file_type::not_found) {
            continue;
        }
        // link() fails instead of replacing an existing name, so an earlier copy can never be lost. File
        // systems without hard links get a rename to the name just found free.
        if (::link(_filePath.c_str(), target.c_str()) != 0) {
            // The name can be taken between the check above and the link, in which case the next
            // number is tried.
            if (errno == EEXIST) {
                continue;
            }
            if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
                // rename replaces an existing target, so it is used only when linking is not
                // supported.
                if (::rename(_filePath.c_str(), target.c_str()) == 0) {
                    return target;
                }
            }
            // errno comes from the rename if one was tried, otherwise from the link.
            problem = std::strerror(errno);
            return std::nullopt;
        }
        // After the link the content has two names, and removing the old one completes the move.
        // If that fails the new name is dropped again, with the error text taken first because the
        // second unlink may change errno.
        if (::unlink(_filePath.c_str()) != 0) {
            problem = std::strerror(errno);
            ::unlink(target.c_str());
            return std::nullopt;
        }
        return target;
    }
    problem = "too many earlier corrupt copies";
    return std::nullopt;
}

} // namespace Engine
