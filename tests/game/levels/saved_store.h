#pragma once

#include "engine/platform/key_value_store.h"
#include "game/level/data_saver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace LevelsTest {

// A key-value store in a fresh folder under /tmp, handed to DataSaver for the life of the object and
// taken back (and the folder removed) afterwards.
class SavedStore {
public:
    SavedStore() {
        std::string pattern = "/tmp/lumberlane-levels-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        _folder = pattern;
        _store = std::make_unique<Engine::KeyValueStore>(_folder);
        Services::DataSaver::SetStore(_store.get());
    }
    ~SavedStore() {
        Services::DataSaver::SetStore(nullptr);
        _store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    SavedStore(const SavedStore&) = delete;
    SavedStore& operator=(const SavedStore&) = delete;

    Engine::KeyValueStore& Store() { return *_store; }
    std::optional<std::string> Text(std::string_view key) const { return _store->Get(key); }
    void Put(std::string_view key, std::string_view text) { ASSERT_TRUE(_store->Set(key, text)); }

    // Reads the folder into a second store while the first is still open (the first never gets to
    // write anything on its way out, as when the app is killed) and switches DataSaver to it.
    void Reopen() {
        auto reopened = std::make_unique<Engine::KeyValueStore>(_folder);
        Services::DataSaver::SetStore(reopened.get());
        _store = std::move(reopened);
    }

private:
    std::filesystem::path _folder;
    std::unique_ptr<Engine::KeyValueStore> _store;
};

} // namespace LevelsTest
