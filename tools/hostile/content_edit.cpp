/*
 * Keeps a scratch copy of a folder in which single files can be overwritten and then put back.
 * Constructing the object makes the copy; all writes go through WriteBytes into it, and the
 * original is only read. Set chains Read, SetAt and Write, and leaves the file untouched when
 * SetAt refuses. Restore compares the two trees to undo whatever was written, added or deleted.
 */
#include "content_edit.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace Hostile {

namespace fs = std::filesystem;
using nlohmann::json;

ContentCopy::ContentCopy(fs::path original, fs::path copy)
    : _original(std::move(original)), _copy(std::move(copy)) {
    // Clears what an earlier use left at this path, since the copy below has no overwrite option
    // and fails on files that already exist.
    fs::remove_all(_copy);
    fs::create_directories(_copy.parent_path());
    fs::copy(_original, _copy, fs::copy_options::recursive);
}

json ContentCopy::Read(const std::string& file) const {
    std::ifstream in(_copy / file);
    return json::parse(in);
}

void ContentCopy::Write(const std::string& file, const json& document) const {
    WriteBytes(file, document.dump(1));
}

void ContentCopy::WriteBytes(const std::string& file, const std::string& bytes) const {
    const fs::path path = _copy / file;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool ContentCopy::Set(const std::string& file, const std::string& pointer, const std::optional<json>& value) {
    json document = Read(file);
    if (!SetAt(document, pointer, value)) {
        return false;
    }
    Write(file, document);
    return true;
}

void ContentCopy::Restore() const {
    std::error_code error;
    // Paths are gathered first, so that no folder is deleted while the recursive iterator is still
    // walking it.
    std::vector<fs::path> extra;
    for (const auto& entry : fs::recursive_directory_iterator(_copy)) {
        if (!fs::exists(_original / entry.path().lexically_relative(_copy), error)) {
            extra.push_back(entry.path());
        }
    }
    for (const fs::path& path : extra) {
        fs::remove_all(path, error);
    }
    fs::copy(_original, _copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

bool SetAt(json& document, const std::string& pointer, const std::optional<json>& value) {
    const json::json_pointer at(pointer);
    if (at.empty()) {
        if (!value) {
            return false;
        }
        document = *value;
        return true;
    }
    const json::json_pointer parentPointer = at.parent_pointer();
    // Checked first because the non-const operator[] below would create a missing parent instead
    // of failing.
    if (!document.contains(parentPointer)) {
        return false;
    }
    json& parent = document[parentPointer];
    const std::string key = at.back();
    if (parent.is_object()) {
        if (value) {
            parent[key] = *value;
        } else {
            // Deleting a key that is not there still counts as done.
            parent.erase(key);
        }
        return true;
    }
    if (parent.is_array()) {
        size_t index = 0;
        try {
            index = std::stoul(key);
        } catch (const std::exception&) {
            return false;
        }
        // The index must name an existing element: with three elements, 2 works and 3 is refused,
        // so nothing is ever appended.
        if (index >= parent.size()) {
            return false;
        }
        if (value) {
            parent[index] = *value;
        } else {
            parent.erase(index);
        }
        return true;
    }
    return false;
}

} // namespace Hostile
